#include "engine/ui/Sprite.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace rg::ui {

Vec4 Sprite::uvRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    const float w = float(texture->width()), h = float(texture->height());
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<UITexture> texture, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->border = border;
    s->name = texture->name;
    s->texture = std::move(texture);
    return s;
}

namespace {

struct SpriteState {
    bool decodeOnFirstUse = false;
    std::map<std::string, std::shared_ptr<Sprite>> builtins;  // drawn once, by name
};
SpriteState& S() {
    static SpriteState state;
    return state;
}

// A picture as read from its file: rows bottom to top, as the UI's run.
struct Picture {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// The picture at `path`; not ok, with a line saying why, when it cannot be read.
Picture DecodePng(const std::string& path) {
    Picture p;
    int n = 0;
    stbi_set_flip_vertically_on_load_thread(0);
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (!data) {
        log::Warn("cannot read the picture {}: {}", path, stbi_failure_reason());
        return p;
    }
    const int w = p.width, h = p.height;
    p.pixels.resize(size_t(w) * h * 4);
    // PNG rows run top to bottom; the UI's run bottom to top.
    for (int y = 0; y < h; ++y) {
        std::copy_n(data + size_t(h - 1 - y) * w * 4, size_t(w) * 4,
                    p.pixels.begin() + size_t(y) * w * 4);
    }
    stbi_image_free(data);
    p.ok = true;
    return p;
}

// What gives the result of `work` when asked. In the background (where
// there are threads) the work starts at once on a thread of its own and
// asking waits for it; otherwise asking does the work.
template <class T>
std::function<T()> WhenAsked(std::function<T()> work, [[maybe_unused]] bool inBackground) {
#ifndef __EMSCRIPTEN__
    if (inBackground) {
        try {
            auto pending = std::make_shared<std::future<T>>(std::async(std::launch::async, work));
            return [pending] { return pending->get(); };
        } catch (const std::system_error&) {
            // No thread to be had: done when asked.
        }
    }
#endif
    return work;
}

}  // namespace

void Sprite::SetDecodeOnFirstUse(bool lazy) { S().decodeOnFirstUse = lazy; }
bool Sprite::decodesOnFirstUse() { return S().decodeOnFirstUse; }

std::shared_ptr<Sprite> Sprite::LoadPng(const std::string& path, Vec4 border) {
    int w = 0, h = 0, n = 0;
    if (!stbi_info(path.c_str(), &w, &h, &n)) {
        log::Warn("cannot read the picture {}: {}", path, stbi_failure_reason());
        return nullptr;
    }
    // The size is known now; the pixels arrive when first asked for (the
    // first upload, typically a frame after the scene is built), decoded
    // meanwhile on another thread unless nothing is drawn.
    auto tex = std::make_shared<UITexture>(
        w, h,
        [decode = WhenAsked<Picture>([path] { return DecodePng(path); }, !S().decodeOnFirstUse), w,
         h](std::vector<uint8_t>& px) {
            Picture p = decode();
            if (p.ok && p.width == w && p.height == h) px = std::move(p.pixels);
        });
    tex->name = path;
    return FromTexture(std::move(tex), border);
}

namespace {
// A white texture whose alpha is the coverage of a shape given by its signed
// distance (negative inside), with a one-pixel soft edge. Like a picture it
// is drawn in the background from the moment it is made, or only when its
// pixels are first needed where nothing draws (headless runs never draw it).
template <class Dist>
std::shared_ptr<UITexture> Shape(int w, int h, Dist dist) {
    std::function<std::vector<uint8_t>()> draw = [w, h, dist] {
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float d = dist(x + 0.5f, y + 0.5f);
                const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::lround(a * 255));
            }
        }
        return px;
    };
    return std::make_shared<UITexture>(w, h,
                                       [drawn = WhenAsked(std::move(draw), !S().decodeOnFirstUse)](
                                           std::vector<uint8_t>& px) { px = drawn(); });
}
}  // namespace

std::shared_ptr<Sprite> Sprite::RoundedRect(int width, int height, int radius) {
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    const float r = float(radius), hw = width * 0.5f, hh = height * 0.5f;
    auto tex = Shape(width, height, [=](float x, float y) {
        const float qx = std::abs(x - hw) - (hw - r), qy = std::abs(y - hh) - (hh - r);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    });
    tex->name = "RoundedRect";
    const float b = float(radius);
    return FromTexture(std::move(tex), {b, b, b, b});
}

std::shared_ptr<Sprite> Sprite::Circle(int diameter) {
    const float c = diameter * 0.5f;
    auto tex =
        Shape(diameter, diameter, [=](float x, float y) { return std::hypot(x - c, y - c) - c; });
    tex->name = "Circle";
    return FromTexture(std::move(tex));
}

std::shared_ptr<Sprite> Sprite::Ring(int diameter, int thickness) {
    const float c = diameter * 0.5f, t = float(thickness);
    auto tex = Shape(diameter, diameter, [=](float x, float y) {
        const float d = std::hypot(x - c, y - c);
        return std::max(d - c, (c - t) - d);
    });
    tex->name = "Ring";
    return FromTexture(std::move(tex));
}

std::shared_ptr<Sprite> Sprite::Builtin(const std::string& name) {
    auto& cache = S().builtins;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> s;
    if (name == "UI/RoundedRect")
        s = RoundedRect(128, 128, 32);
    else if (name == "UI/RoundedRectSmall")
        s = RoundedRect(64, 64, 12);
    else if (name == "UI/Circle")
        s = Circle(256);
    else if (name == "UI/Ring")
        s = Ring(256, 24);
    else if (name == "UI/White")
        s = FromTexture(UITexture::White());
    if (!s) return nullptr;
    s->name = name;
    cache[name] = s;
    return s;
}

}  // namespace rg::ui
