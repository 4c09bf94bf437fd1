#pragma once
// libepoxy's <epoxy/gl.h> for the browser build: WebGL 2 is OpenGL ES 3.0, its entry points come
// straight from Emscripten's GL library, and the renderer picks its shader header from the answers
// below, so the same renderer source serves the desktop and the browser.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }

// Desktop-only names the renderer uses behind epoxy_is_desktop_gl(): epoxy's header defines every
// enum of every version, so they compile there; here they only need their value, never reached.
#ifndef GL_TEXTURE_CUBE_MAP_SEAMLESS
#define GL_TEXTURE_CUBE_MAP_SEAMLESS 0x884F
#endif
