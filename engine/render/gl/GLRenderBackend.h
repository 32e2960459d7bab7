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
    std::shared_ptr<Texture> ReadPixels() override;

    bool isES() const { return es_; }
    // "OpenGL 4.5 core (llvmpipe ...)" and the like.
    const std::string& description() const { return description_; }

  private:
    GLRenderBackend() = default;
    struct Impl;
    bool Init(std::string* error);
    std::unique_ptr<Impl> impl_;
    bool es_ = false;
    std::string description_;
};

}  // namespace rg::gl
