#pragma once
// Draws prepared frames. The null backend draws nothing and reads nothing,
// so headless runs and tests build no frames; the GL backend (engine/render/gl) draws with
// OpenGL 3.3 core or GLES 3.0 into the current context's default framebuffer. A backend is used on
// the thread that owns its context.
#include <memory>

#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"

namespace rg {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // True when frames really reach pixels (overlay passes run only then).
    virtual bool drawsPixels() const = 0;
    // False when the backend never looks at a frame's contents: the render
    // system then builds none and hands Draw an empty frame.
    virtual bool readsFrames() const { return drawsPixels(); }
    virtual void Draw(const RenderFrame& frame) = 0;
    // Returns once everything drawn so far has reached the pixels.
    virtual void Finish() {}
    // The pixels of the last drawn frame, read before the buffers swap;
    // null when the backend has none.
    virtual std::shared_ptr<Texture> ReadPixels() { return nullptr; }
};

class NullRenderBackend : public RenderBackend {
  public:
    const char* name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void Draw(const RenderFrame&) override { ++framesDrawn; }
    int framesDrawn = 0;
};

}  // namespace rg
