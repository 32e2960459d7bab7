#pragma once
// The engine's render step: each frame it builds the frame from the scene
// (FrameBuilder) and hands it to its backend, then runs the overlay passes
// (the UI draws there). With a backend that reads no frames (the null one)
// it builds nothing: lastFrame() stays empty. Add it to the engine with Engine::AddSystem; it does
// not own the engine, the engine does not own it.
//
// Overlay passes run after the 3D scene of every frame, with the GL context
// current and the framebuffer size as arguments, and only when the backend
// draws pixels. A pass may have a part that gets it ready without GL (the UI
// lays out and batches its canvases): that part runs on a side thread while
// the backend draws the scene, and must touch nothing the scene's draw
// reads. Screenshots read the pixels of the last frame before the window
// swaps its buffers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SideThread.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderBackend.h"

namespace rg {

class RenderSystem : public EngineSystem {
  public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;

    // The render system of the current engine, or null.
    static RenderSystem* Current();

    void Render() override;

    using OverlayPass = std::function<void(int framebufferWidth, int framebufferHeight)>;
    // Returns an id for RemoveOverlayPass. `prepare` (optional) runs beside
    // the scene's draw of each frame, before `pass`.
    int AddOverlayPass(OverlayPass pass, std::function<void()> prepare = {});
    void RemoveOverlayPass(int id);

    // Size of what is drawn; 0 (the default) follows Screen::width/height,
    // drawn at Screen::viewport inside the window.
    void SetFramebufferSize(int width, int height);
    int framebufferWidth() const;
    int framebufferHeight() const;

    RenderBackend& backend() { return *backend_; }
    const RenderFrame& lastFrame() const { return frame_; }
    const RenderStats& stats() const { return frame_.stats; }
    FrameBuilder& builder() { return builder_; }

    // Pixels of the last frame (null with the null backend).
    std::shared_ptr<Texture> CaptureFrame();
    // Writes the last frame as PNG; false (with a log line) when there are
    // no pixels or the file cannot be written.
    bool SaveScreenshot(const std::string& path);

  private:
    std::unique_ptr<RenderBackend> backend_;
    FrameBuilder builder_;
    RenderFrame frame_;
    struct Overlay {
        int id;
        OverlayPass draw;
        std::function<void()> prepare;
    };
    std::vector<Overlay> overlays_;
    SideThread side_;  // prepares the overlays while the scene is drawn
    int nextOverlayId_ = 1;
    int width_ = 0, height_ = 0;
};

}  // namespace rg
