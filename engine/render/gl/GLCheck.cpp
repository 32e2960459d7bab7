/*
 * Drains the GL error queue into the log, naming each error and the group of calls it followed.
 */
#include "engine/render/gl/GLCheck.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace rg::gl {

namespace {

const char* ErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

}  // namespace

int ReportGLErrors(std::string_view group) {
    // A lost context keeps reporting its error; the bound stops the loop.
    int count = 0;
    // Each glGetError call returns and clears one error, so reading goes on until none is left. A
    // result of 16 means the limit was reached and more may be pending.
    for (GLenum e = glGetError(); e != GL_NO_ERROR && count < 16; e = glGetError()) {
        log::Error("GL error {} (0x{:04x}) after {}", ErrorName(e), unsigned(e), group);
        ++count;
    }
    return count;
}

}  // namespace rg::gl
