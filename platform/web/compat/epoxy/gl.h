#pragma once
// libepoxy's <epoxy/gl.h> for the browser build: WebGL 2 is OpenGL ES 3.0, its entry points come
// straight from Emscripten's GL library, and the renderer picks its shader header from the answers
// below, so the same renderer source serves the desktop and the browser.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
