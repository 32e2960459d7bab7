/*
 * Runs one frame: builds it if the backend reads frames, places the picture in the target, draws,
 * then runs the overlays in the order they were added. The same frame_ is refilled each time and
 * also serves lastFrame() and stats(). Screenshots bypass it and ask the backend for pixels.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace rg {

// A null argument becomes the null backend, so the other methods use backend_ unchecked.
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
    // Draw is still called here, which lets the null backend count its frames, but neither the
    // prepare parts nor the overlays run.
    if (!backend_->drawsPixels()) {
        backend_->Draw(frame_);
        return;
    }
    // A pass may remove itself (or another) while running: iterate a copy.
    const auto passes = overlays_;
    const bool prepared =
        std::any_of(passes.begin(), passes.end(), [](const Overlay& o) { return bool(o.prepare); });
    if (prepared) {
        // All prepare parts share one function, so they run one after another in the order added,
        // never beside each other.
        side_.Run(
            [&passes] {
                for (const Overlay& o : passes) {
                    if (o.prepare) o.prepare();
                }
            },
            [this] { backend_->Draw(frame_); });
    } else {
        backend_->Draw(frame_);
    }
    for (const Overlay& o : passes) o.draw(w, h);
}

// Ids count up from 1 and are not handed out again, so removing the same id twice does nothing the
// second time.
int RenderSystem::AddOverlayPass(OverlayPass pass, std::function<void()> prepare) {
    overlays_.push_back({nextOverlayId_, std::move(pass), std::move(prepare)});
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlayPass(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::SetFramebufferSize(int width, int height) {
    width_ = width;
    height_ = height;
}
// Each dimension falls back on its own: a stored 0 or negative value means the screen's.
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
