/*
 * Holds RGBA pixels with the bottom row first and flips the rows whenever an image file is read or
 * written. Both loaders decode through stb and pass the buffer to one helper, which copies and
 * frees it. Edits that reach the pixels raise a version counter, by which a holder of an older
 * copy can tell that it is stale.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace rg {

namespace {

std::shared_ptr<Texture> FromStb(unsigned char* data, int w, int h, std::string* error) {
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return nullptr;
    }
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    // With h = 3, y = 0 copies file row 2 and y = 2 copies file row 0.
    for (int y = 0; y < h; ++y) {
        // PNG rows run top to bottom; ours run bottom to top.
        const unsigned char* row = data + size_t(h - 1 - y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = row + size_t(x) * 4;
            pixels[size_t(y) * size_t(w) + size_t(x)] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels));
}

}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_), fill) {}

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // Checks the members, since the pixels parameter has already been moved from.
    if (width_ < 1 || height_ < 1 || pixels_.size() != size_t(width_) * size_t(height_)) {
        throw std::invalid_argument("texture pixels do not match its size");
    }
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The 4 makes stb convert the image to four channels, the pixel step FromStb relies on;
    // channels receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    auto t = FromStb(data, w, h, error);
    if (t) t->name = path;
    return t;
}

std::shared_ptr<Texture> Texture::LoadPNGFromMemory(const unsigned char* bytes, size_t size,
                                                    std::string* error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    return FromStb(data, w, h, error);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color32());
        t->name = "White";
        return t;
    }();
    return white;
}

bool Texture::SavePNG(const std::string& path) const {
    const int stride = width_ * 4;
    // Write the last row first so the file's top is the image's top.
    const auto* last = reinterpret_cast<const unsigned char*>(pixels_.data()) +
                       size_t(height_ - 1) * size_t(stride);
    static_assert(sizeof(Color32) == 4);
    // A negative stride walks back through memory: for 2 x 3 pixels the rows start at bytes 16, 8
    // and 0.
    return stbi_write_png(path.c_str(), width_, height_, 4, last, -stride) != 0;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    // An ignored write leaves the version alone, so it causes no new upload.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
    ++version_;
}

void Texture::SetPixels(std::vector<Color32> pixels) {
    // Checked before the move, so a throw leaves the old pixels in place.
    if (pixels.size() != pixels_.size()) throw std::invalid_argument("wrong pixel count");
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace rg
