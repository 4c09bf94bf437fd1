#include "platform/app/OffscreenGl.h"

#include "platform/render/Renderer.h"

namespace rw {

// A page always has its canvas: the browser build never runs headless.
std::unique_ptr<Renderer> makeOffscreenRenderer(std::string& error) {
    error = "no offscreen pictures in a browser";
    return nullptr;
}

} // namespace rw
