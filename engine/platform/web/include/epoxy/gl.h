#pragma once
// The browser build's stand-in for libepoxy's <epoxy/gl.h>: the browser's
// only GL is WebGL 2, which Emscripten exposes as GLES 3.0 with its entry
// points linked directly, so there is nothing to load. The two queries the
// renderers ask of epoxy answer for that context.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
