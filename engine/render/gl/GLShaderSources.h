#pragma once
// GLSL of the GL backend, written once for both dialects: the prelude picks
// "#version 330 core" (desktop GL 3.3) or "#version 300 es" (GLES 3.0,
// phones); the bodies use only what both share.
#include <string>

namespace rg::gl {

enum class Dialect { Desktop330, ES300 };

// The "#version" line (and the ES float precision) every shader starts with.
std::string ShaderPrelude(Dialect d);

std::string SurfaceVertexShader(Dialect d);
std::string SurfaceFragmentShader(Dialect d);
std::string SkyVertexShader(Dialect d);
std::string SkyFragmentShader(Dialect d);

}  // namespace rg::gl
