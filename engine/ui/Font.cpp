#include "engine/ui/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace rg::ui {

namespace {
constexpr int kInitialAtlas = 512;
constexpr int kMaxAtlas = 4096;
constexpr int kPad = 1;

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        log::Error("SDL_ttf failed to start: {}", TTF_GetError());
        return false;
    }
    return true;
}

const char* BuiltinPath(const std::string& name) {
    if (name == "DejaVuSans") return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (name == "DejaVuSans-Bold") return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (name == "DejaVuSansMono") return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (name == "WenQuanYiMicroHei") return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return nullptr;
}
}  // namespace

// A font file's bytes, mapped into memory once and shared by every pixel
// size opened from it: opening a size and loading a glyph then read memory
// instead of seeking and reading the file (many small reads per glyph).
struct FontFile {
    void* data = nullptr;
    size_t size = 0;

    // Null when the file cannot be mapped (the caller opens it by name).
    static std::shared_ptr<FontFile> Map(const std::string& path) {
#ifdef __EMSCRIPTEN__
        (void)path;  // the browser's files are in memory already
        return nullptr;
#else
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat st {};
        void* data = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
            data = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
        if (data == MAP_FAILED) return nullptr;
        auto file = std::make_shared<FontFile>();
        file->data = data;
        file->size = size_t(st.st_size);
        return file;
#endif
    }
    ~FontFile() {
#ifndef __EMSCRIPTEN__
        if (data) ::munmap(data, size);
#endif
    }
};

Font::Font(std::string path, int faceIndex)
    : path_(std::move(path)),
      faceIndex_(faceIndex),
      atlas_(std::make_shared<UITexture>(kInitialAtlas, kInitialAtlas)) {
    name = std::filesystem::path(path_).stem().string();
    atlas_->name = "glyphs " + name;
}

Font::~Font() {
    // Faces are only closed while SDL_ttf is still up (fonts may outlive it
    // at process exit).
    if (TTF_WasInit()) {
        for (auto& [size, face] : faces_) TTF_CloseFont(face);
    }
}

_TTF_Font* Font::Face(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (auto it = faces_.find(pixelSize); it != faces_.end()) return it->second;
    if (failed_ || !EnsureTtf()) return nullptr;
    if (!file_) file_ = FontFile::Map(path_);
    TTF_Font* f = file_ ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(file_->data, int(file_->size)), 1,
                                              pixelSize, faceIndex_)
                        : TTF_OpenFontIndex(path_.c_str(), pixelSize, faceIndex_);
    if (!f) {
        log::Error("cannot open the font {} (face {}): {}", path_, faceIndex_, TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    faces_[pixelSize] = f;
    return f;
}

bool Font::IsValid(int pixelSize) { return Face(pixelSize) != nullptr; }

bool Font::HasGlyph(uint32_t codepoint) {
    TTF_Font* f = Face(32);
    return f && TTF_GlyphIsProvided32(f, codepoint);
}

FontMetrics Font::Metrics(int pixelSize) {
    FontMetrics m;
    if (TTF_Font* f = Face(pixelSize)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    return m;
}

int Font::Kerning(uint32_t prev, uint32_t next, int pixelSize) {
    TTF_Font* f = Face(pixelSize);
    return f ? TTF_GetFontKerningSizeGlyphs32(f, prev, next) : 0;
}

void Font::Grow() {
    const int oldSize = atlas_->width();
    const int newSize = oldSize * 2;
    std::vector<uint8_t> old = atlas_->pixels();
    atlas_->Resize(newSize, newSize);
    auto& px = atlas_->MutablePixels();
    for (int y = 0; y < oldSize; ++y) {
        std::copy_n(old.begin() + size_t(y) * oldSize * 4, size_t(oldSize) * 4,
                    px.begin() + size_t(y) * newSize * 4);
    }
    // Open a fresh shelf to the right of the old area's top so the new room
    // is used: simplest is to continue above the old content.
    shelfX_ = kPad;
    shelfY_ = oldSize;
    shelfH_ = 0;
    ++generation_;
}

bool Font::Place(int w, int h, int& x, int& y) {
    for (;;) {
        const int size = atlas_->width();
        if (shelfX_ + w + kPad > size) {
            shelfY_ += shelfH_ + kPad;
            shelfX_ = kPad;
            shelfH_ = 0;
        }
        if (shelfY_ + h + kPad <= size && w + 2 * kPad <= size) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += w + kPad;
            shelfH_ = std::max(shelfH_, h);
            return true;
        }
        if (size >= kMaxAtlas) return false;
        Grow();
    }
}

const GlyphInfo& Font::Glyph(uint32_t codepoint, int pixelSize) {
    const auto key = std::make_pair(pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphInfo& g = glyphs_[key];
    TTF_Font* f = Face(pixelSize);
    if (!f || !TTF_GlyphIsProvided32(f, codepoint)) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.valid = true;
    g.advance = advance;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;
    // Crop to the inked pixels. SDL_ttf puts the baseline `ascent` rows below
    // the surface's top and the pen at x = min(0, minx).
    int l = s->w, r = -1, t = s->h, b = -1;
    const auto* pixels = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (pixels[y * s->pitch + x * 4 + 3] == 0) continue;
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    }
    if (r >= l && b >= t) {
        const int w = r - l + 1, h = b - t + 1;
        int ax = 0, ay = 0;
        if (Place(w, h, ax, ay)) {
            auto& px = atlas_->MutablePixels();
            const int aw = atlas_->width();
            for (int row = 0; row < h; ++row) {
                // Surface rows run downward, atlas rows upward.
                const uint8_t* src = pixels + (t + row) * s->pitch + l * 4;
                uint8_t* dst = &px[(size_t(ay + h - 1 - row) * aw + ax) * 4];
                for (int i = 0; i < w; ++i) {
                    dst[i * 4 + 0] = dst[i * 4 + 1] = dst[i * 4 + 2] = 255;
                    dst[i * 4 + 3] = src[i * 4 + 3];
                }
            }
            atlas_->MarkChanged();
            g.atlasX = ax;
            g.atlasY = ay;
            g.width = w;
            g.height = h;
            g.left = std::min(0, minx) + l;
            g.top = TTF_FontAscent(f) - t;
        } else {
            log::Warn("glyph atlas of {} is full", name);
        }
    }
    SDL_FreeSurface(s);
    return g;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    auto f = std::make_shared<Font>(path, faceIndex);
    if (!f->IsValid()) return nullptr;
    return f;
}

namespace {
struct FontState {
    std::map<std::string, std::shared_ptr<Font>> builtins;  // the system's fonts, by name
    // The content's cut bold Chinese font, looked up on first use.
    std::optional<std::shared_ptr<Font>> cjkBold;
};
FontState& S() {
    static FontState state;
    return state;
}
}  // namespace

std::shared_ptr<Font> Font::Builtin(const std::string& name) {
    auto& cache = S().builtins;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const char* path = BuiltinPath(name);
    if (!path) return nullptr;
    auto f = Load(path, 0);
    if (f) f->name = name;
    cache[name] = f;
    return f;
}

std::shared_ptr<Font> Font::Default() { return Builtin("DejaVuSans"); }
std::shared_ptr<Font> Font::DefaultCJK() { return Builtin("WenQuanYiMicroHei"); }

std::shared_ptr<Font> Font::DefaultCJKBold() {
    // Looked up once: a content tree without the cut font falls back until
    // the lookup is forgotten.
    auto& cut = S().cjkBold;
    if (!cut) {
        std::string error;
        cut = Resources::Load<Font>(kCJKBoldResource, &error);
    }
    return *cut ? *cut : DefaultCJK();
}

void Font::ForgetContentFonts() { S().cjkBold.reset(); }

bool Font::IsBold() const { return name.find("Bold") != std::string::npos; }

}  // namespace rg::ui
