/*
 * Switches SDL to the offscreen driver before opening the hidden window, then makes the GL backend
 * only if that window exists.
 */
#include "tests/support/gl/GLTestContext.h"

namespace rg::testsupport {

GLTestContext::GLTestContext(int width, int height, bool gles) {
    sdl::SdlWindow::UseOffscreenDriver();
    sdl::WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.vsync = false;
    o.gles = gles;
    window = sdl::SdlWindow::Create(o, &error);
    if (window) backend = gl::GLRenderBackend::Create(&error);
}

}  // namespace rg::testsupport
