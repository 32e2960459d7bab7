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

void UITexture::Resize(int width, int height) {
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
