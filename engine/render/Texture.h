#pragma once
// An RGBA8 image on the CPU, uploaded to the GPU by the backend when drawn
// (and again whenever version() changes). Row 0 is the BOTTOM row, as GL
// stores textures and as screenshots are read; PNG files are flipped on load
// and save so that files look the right way up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace rg {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
  public:
    Texture(int width, int height, Color32 fill = Color32());
    Texture(int width, int height, std::vector<Color32> pixels);

    // Reads a PNG (any channel count; stored as RGBA). Null on failure, with
    // the reason in `error` when given.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Texture> LoadPNGFromMemory(const unsigned char* data, size_t size,
                                                      std::string* error = nullptr);
    // A shared 1x1 white texture: what an untextured material samples.
    static const std::shared_ptr<Texture>& White();

    bool SavePNG(const std::string& path) const;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // (x, y) from the bottom-left; out-of-range reads give transparent black.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void SetPixels(std::vector<Color32> pixels);  // must hold width*height
    uint64_t version() const { return version_; }

  private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
};

}  // namespace rg
