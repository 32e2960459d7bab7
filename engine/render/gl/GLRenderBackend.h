#pragma once
// Draws frames with OpenGL 3.3 core or GLES 3.0 (through libepoxy) into the
// default framebuffer of the context current on the calling thread. Create
// it after the context is made current and destroy it before the context.
//
// Mesh and texture uploads are cached per asset and redone when the asset's
// version changes; entries of assets that no longer exist are dropped.
// After Draw, GL state is left as overlay passes expect to find it: no
// program, no vertex array, depth test off, blending on (straight alpha),
// culling off, the full framebuffer as viewport.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace rg::gl {

class GLRenderBackend : public RenderBackend {
  public:
    // Null (with the reason in `error`) when the shaders do not build.
    static std::unique_ptr<GLRenderBackend> Create(std::string* error = nullptr);
    ~GLRenderBackend() override;

    const char* name() const override { return "gl"; }
    bool drawsPixels() const override { return true; }
    void Draw(const RenderFrame& frame) override;
    void Finish() override;
    std::shared_ptr<Texture> ReadPixels() override;

    // Whether each frame first waits until the GPU has finished the one
    // before last (a fence per frame). On by default: without a window
    // nothing else holds the CPU back, and a driver queueing frames without
    // end (llvmpipe) grows without end. A window's swap does the same job,
    // so the frame loop turns it off there.
    void SetThrottle(bool on) { throttle_ = on; }

    bool isES() const { return es_; }
    // "OpenGL 4.5 core (llvmpipe ...)" and the like.
    const std::string& description() const { return description_; }

  private:
    GLRenderBackend() = default;
    struct Impl;
    bool Init(std::string* error);
    std::unique_ptr<Impl> impl_;
    bool es_ = false;
    bool throttle_ = true;
    std::string description_;
};

}  // namespace rg::gl
