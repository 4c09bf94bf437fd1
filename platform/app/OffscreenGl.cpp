/*
 * Builds a renderer that can take pictures without a visible window. openEgl is tried first; when
 * it fails and DISPLAY is set, a hidden 64 by 64 window supplies the context instead. Either one
 * goes to an OffscreenRenderer, whose start makes it current and creates the inner GL renderer.
 * capture uses that inner renderer unchecked, so start must have succeeded before it.
 */
#include "platform/app/OffscreenGl.h"

#include "platform/app/Window.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlRenderer.h"

#include <epoxy/egl.h>

#include <cstdlib>

namespace rw {

namespace {

// Owns the context its renderer draws with, and makes it current around each use.
class OffscreenRenderer final : public Renderer {
public:
    // Left at its defaults when a window supplies the context; makeCurrent and the destructor tell
    // the two cases apart by display.
    struct Egl {
        EGLDisplay display = EGL_NO_DISPLAY;
        EGLContext context = EGL_NO_CONTEXT;
    };

    OffscreenRenderer(Egl egl, std::unique_ptr<Window> window) : egl_(egl), window_(std::move(window)) {}
    ~OffscreenRenderer() override {
        // GL objects are deleted in whichever context is current, so this one must be current
        // while the inner renderer goes. A window, if there is one, is destroyed after this body
        // and so outlives the renderer.
        makeCurrent();
        inner_.reset();
        if (egl_.display != EGL_NO_DISPLAY) {
            eglMakeCurrent(egl_.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(egl_.display, egl_.context);
            // The display stays initialised for the rest of the process: terminating it unloads
            // Mesa's driver, and what the driver keeps for the whole process would then be lost
            // memory. The next renderer initialises the same display again.
        }
    }

    bool start(std::string& error) {
        makeCurrent();
        inner_ = gl::GlRenderer::create(error);
        return inner_ != nullptr;
    }

    const char* name() const override { return "gl-offscreen"; }
    // There is no screen to present to; pictures come only from capture.
    void draw(const SceneFrame&, int, int) override {}
    bool capture(const SceneFrame& frame, int width, int height, Picture& out, std::string& error) override {
        makeCurrent();
        return inner_->capture(frame, width, height, out, error);
    }

private:
    void makeCurrent() {
        if (egl_.display != EGL_NO_DISPLAY) {
            // With no surface bound there is no default framebuffer, so drawing has to go into
            // framebuffer objects.
            eglMakeCurrent(egl_.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_.context);
        } else if (window_) {
            window_->makeCurrent();
        }
    }

    Egl egl_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<gl::GlRenderer> inner_;
};

bool openEgl(OffscreenRenderer::Egl& out, std::string& error) {
    if (!epoxy_has_egl()) {
        error = "no EGL library";
        return false;
    }
    EGLDisplay d = EGL_NO_DISPLAY;
    // Asked without a display because platform extensions belong to the EGL client and must be
    // known before a display is chosen.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (d == EGL_NO_DISPLAY) {
        error = "no surfaceless EGL display";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) {
        error = "EGL does not start";
        return false;
    }
    // EGL creates contexts for the bound API, which is OpenGL ES by default, so this has to come
    // before eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(d);
        error = "EGL has no desktop OpenGL";
        return false;
    }
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT) {
        eglTerminate(d);
        error = "EGL gives no OpenGL 3.3 core context";
        return false;
    }
    // Written only on success; after a failure the caller's Egl still has its empty defaults.
    out.display = d;
    out.context = ctx;
    return true;
}

} // namespace

std::unique_ptr<Renderer> makeOffscreenRenderer(std::string& error) {
    OffscreenRenderer::Egl egl;
    std::string eglError;
    if (openEgl(egl, eglError)) {
        auto r = std::make_unique<OffscreenRenderer>(egl, nullptr);
        if (r->start(error)) return r;
        // Once EGL has given a context, a renderer that fails to start ends the attempt with its
        // own error; the hidden window is tried only when openEgl fails.
        return nullptr;
    }
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        Window::Failure failure = Window::Failure::None;
        std::string windowError;
        auto w = Window::open("roadwrath", 64, 64, true, failure, windowError);
        if (w) {
            auto r = std::make_unique<OffscreenRenderer>(OffscreenRenderer::Egl{}, std::move(w));
            if (r->start(error)) return r;
            return nullptr;
        }
        error = eglError + "; " + windowError;
        return nullptr;
    }
    error = eglError + ", and no display for a hidden window";
    return nullptr;
}

} // namespace rw
