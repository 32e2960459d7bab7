#pragma once
// An RGBA8 picture held on the CPU for the UI (sprites, glyph atlases). The
// GL backend uploads it and re-uploads whenever `version` changes; the null
// backend never looks at the pixels. Rows run bottom to top, matching the
// UI's y-up texture coordinates.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rg::ui {

class UITexture {
  public:
    UITexture(int width, int height);
    // A picture drawn when its pixels are first asked for (never, where
    // nothing looks at them): `draw` fills the cleared pixels.
    using Draw = std::function<void(std::vector<uint8_t>& pixels)>;
    UITexture(int width, int height, Draw draw);

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t version() const { return version_; }
    // Unique for the process, so a backend can key its GPU copies.
    uint64_t id() const { return id_; }
    const std::vector<uint8_t>& pixels() const {
        if (draw_) DrawNow();
        return pixels_;
    }
    std::vector<uint8_t>& MutablePixels() {
        if (draw_) DrawNow();
        return pixels_;
    }
    void MarkChanged() { ++version_; }
    void Resize(int width, int height);  // clears the pixels
    std::string name;

    // A shared 1x1 white texture, used by graphics without a picture.
    static const std::shared_ptr<UITexture>& White();

  private:
    void DrawNow() const;

    int width_, height_;
    uint64_t version_ = 1;
    uint64_t id_;
    mutable std::vector<uint8_t> pixels_;
    mutable Draw draw_;  // until the pixels are first asked for
};

}  // namespace rg::ui
