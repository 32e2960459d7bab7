#pragma once
// A hidden window on SDL's offscreen (EGL) driver with its GL context current
// and a GL render backend made for it, so render tests need no display.
// Hand `backend` to a RenderSystem; keep the context alive until the render
// system is gone (GL objects go before their context).
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GLRenderBackend.h"

namespace rg::testsupport {

struct GLTestContext {
    // On failure `window` or `backend` is null and `error` says why.
    GLTestContext(int width, int height, bool gles = false);

    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<gl::GLRenderBackend> backend;
    std::string error;
};

}  // namespace rg::testsupport
