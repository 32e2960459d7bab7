#pragma once
// GL errors in debug builds: RG_GL_CHECK("what the calls did") after each
// group of GL calls logs every error the driver has raised since the last
// check, naming the group. glGetError waits for the driver, so release
// builds leave the checks out (CMake's RG_GL_CHECKS, on in debug builds).
#include <string_view>

namespace rg::gl {

// Takes every pending GL error, logging each with `group`; returns how many.
int ReportGLErrors(std::string_view group);

}  // namespace rg::gl

#if RG_GL_CHECKS
#define RG_GL_CHECK(group) ::rg::gl::ReportGLErrors(group)
#else
#define RG_GL_CHECK(group) void(0)
#endif
