/*
 * Holds CPU pixels as four bytes each and can put off drawing them until they are first read; each
 * new texture takes the next id, starting at 1.
 */
#include "engine/ui/UITexture.h"

namespace rg::ui {

namespace {
uint64_t NextId() {
    static uint64_t n = 0;
    return ++n;
}
}  // namespace

UITexture::UITexture(int width, int height)
    : width_(width), height_(height), id_(NextId()), pixels_(size_t(width) * height * 4, 0) {}

UITexture::UITexture(int width, int height, Draw draw)
    : width_(width), height_(height), id_(NextId()), draw_(std::move(draw)) {}

void UITexture::DrawNow() const {
    // The callback is taken out first, so the picture is drawn once, and reading pixels() from
    // inside it does not start it again.
    const Draw draw = std::move(draw_);
    draw_ = nullptr;
    pixels_.assign(size_t(width_) * height_ * 4, 0);
    draw(pixels_);
}

void UITexture::Resize(int width, int height) {
    draw_ = nullptr;
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * height * 4, 0);
    ++version_;
}

const std::shared_ptr<UITexture>& UITexture::White() {
    static const std::shared_ptr<UITexture> t = [] {
        auto w = std::make_shared<UITexture>(1, 1);
        w->MutablePixels() = {255, 255, 255, 255};
        w->name = "White";
        return w;
    }();
    return t;
}

}  // namespace rg::ui
