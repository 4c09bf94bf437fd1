/*
 * Opens an SDL window with a GL context of the needed version. open looks for a desktop, starts
 * SDL's video, creates the window and then the context, and checks the version last. A failure at
 * any step undoes the earlier ones, sets failure and error and returns null. On success the Window
 * owns the SDL window, its context and one hold on the video subsystem, which the destructor
 * releases in reverse order.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace rw {

namespace {
#ifdef __EMSCRIPTEN__
// A browser's WebGL 2 is OpenGL ES 3.0, the subset the renderer keeps to anyway.
constexpr int kGlMajor = 3, kGlMinor = 0, kGlProfile = SDL_GL_CONTEXT_PROFILE_ES, kGlVersion = 30;
constexpr const char* kGlNeeded = "WebGL 2";
#else
// kGlVersion uses epoxy's form, ten times the major version plus the minor: 3.3 is 33.
constexpr int kGlMajor = 3, kGlMinor = 3, kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE, kGlVersion = 33;
constexpr const char* kGlNeeded = "OpenGL 3.3";
#endif

// Needs a current context. glGetString can return null, and a std::string must not be built from
// that, hence the fallback words.
std::string versionOfCurrentContext() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (v ? v : "of unknown version") + " (" + (r ? r : "unknown renderer") + ")";
}
} // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, bool hidden, Failure& failure,
                                     std::string& error) {
    failure = Failure::None;
#if defined(__linux__) && !defined(__ANDROID__)
    // Without either variable there is no desktop to show a window on; asking SDL anyway only
    // brings its fallbacks' complaints and an invisible window.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // One variable is enough, and one set to an empty string counts as unset.
    if (!(x11 && *x11) && !(wayland && *wayland)) {
        failure = Failure::NoDisplay;
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = Failure::NoDisplay;
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers start successfully but show nothing, so a successful SDL_InitSubSystem does
    // not yet prove there is a desktop.
    if (driver == "offscreen" || driver == "dummy") {
        failure = Failure::NoDisplay;
        error = "no display to open a window on (only SDL's " + driver + " video driver works here)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Set before SDL_CreateWindow because SDL picks the window's pixel format from these
    // attributes; later changes would not reach this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        failure = Failure::NoDisplay;
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        // Ask for whatever the driver has, to say what was found instead.
        SDL_GL_ResetAttributes();
        // SDL makes a new context current, so its version can be read straight away. It is deleted
        // again before the window it belongs to.
        SDL_GLContext any = SDL_GL_CreateContext(w);
        std::string found = "no OpenGL context at all";
        if (any) {
            found = versionOfCurrentContext();
            SDL_GL_DeleteContext(any);
        }
        failure = Failure::NoOpenGL;
        error = std::string(kGlNeeded) + " is needed, found " + found;
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // epoxy reads the version from the current context, the one just created. A version of 32 on
    // the desktop is refused here, 33 and above pass.
    if (epoxy_gl_version() < kGlVersion) {
        failure = Failure::NoOpenGL;
        error = std::string(kGlNeeded) + " is needed, found " + versionOfCurrentContext();
        SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // Vsync paces the frames; adaptive first, where tearing beats a dropped frame. In a browser the
    // page's animation frames pace them.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    return win;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts the starts of a subsystem, so this ends video only when no other holder is left.
    // It pairs with the single start in open.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

// The size in pixels, which on a high-DPI screen can be larger than the window size given to open
// or setSize.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// Full screen takes over the desktop at its present mode, so width and height go unused then.
// Otherwise full screen is left first, so that the size applies to an ordinary window.
void Window::setSize(int width, int height, bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) SDL_SetWindowSize(window_, width, height);
}

} // namespace rw
