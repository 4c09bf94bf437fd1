#pragma once
// An OpenGL context without a window, for pictures in headless runs: EGL on Mesa's surfaceless
// platform (no display needed), else a hidden SDL window where a display exists.
#include <memory>
#include <string>

namespace rw {

class Renderer;

// A GL renderer on a context of its own that lives as long as the renderer; null with the reason.
std::unique_ptr<Renderer> makeOffscreenRenderer(std::string& error);

} // namespace rw
