#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace rg {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Render() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    const int w = framebufferWidth(), h = framebufferHeight();
    // Building is most of a frame's render cost: skip it when nothing reads it.
    if (backend_->readsFrames()) builder_.Build(*engine, w, h, frame_);
    if (width_ <= 0 && height_ <= 0) {
        // Following the screen: it may be a strip of the window.
        const Rect area = Screen::viewport();
        frame_.originX = int(area.x);
        frame_.originY = int(area.y);
        frame_.targetWidth = Screen::windowWidth();
        frame_.targetHeight = Screen::windowHeight();
    } else {
        frame_.originX = frame_.originY = 0;
        frame_.targetWidth = w;
        frame_.targetHeight = h;
    }
    backend_->Draw(frame_);
    if (!backend_->drawsPixels()) return;
    // A pass may remove itself (or another) while running: iterate a copy.
    const auto passes = overlays_;
    for (const auto& [id, pass] : passes) pass(w, h);
}

int RenderSystem::AddOverlayPass(OverlayPass pass) {
    overlays_.emplace_back(nextOverlayId_, std::move(pass));
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::SetFramebufferSize(int width, int height) {
    width_ = width;
    height_ = height;
}
int RenderSystem::framebufferWidth() const { return width_ > 0 ? width_ : Screen::width(); }
int RenderSystem::framebufferHeight() const { return height_ > 0 ? height_ : Screen::height(); }

std::shared_ptr<Texture> RenderSystem::CaptureFrame() { return backend_->ReadPixels(); }

bool RenderSystem::SaveScreenshot(const std::string& path) {
    auto pixels = CaptureFrame();
    if (!pixels) {
        log::Error("screenshot: the '{}' renderer has no pixels to save", backend_->name());
        return false;
    }
    if (!pixels->SavePNG(path)) {
        log::Error("screenshot: cannot write '{}'", path);
        return false;
    }
    log::Info("screenshot: wrote {} ({}x{})", path, pixels->width(), pixels->height());
    return true;
}

}  // namespace rg
