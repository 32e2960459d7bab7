#pragma once
// Builds GL programs from GLSL text on the context current on the calling
// thread; the scene backend and the UI renderer both make theirs here.
#include <epoxy/gl.h>

#include <string>

namespace rg::gl {

// The linked program, or 0 with the compile or link log in `error`. The
// shader objects are released either way.
GLuint LinkProgram(const std::string& vertexSource, const std::string& fragmentSource,
                   std::string* error);

}  // namespace rg::gl
