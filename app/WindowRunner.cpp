/*
 * Runs the game in a real window. open builds the window, renderer, devices and audio in
 * dependency order, and the destructor takes them down while the GL context still exists. In live
 * play, liveFrame takes events, steps the game and presents, driven by a loop on desktop or by the
 * browser's callback on the web. A scripted run steps the game elsewhere and calls afterFrame,
 * which presents first and then takes events for the next frame. Both paths share pumpEvents,
 * which carries pointer state from one call to the next.
 */
#include "app/WindowRunner.h"

#include "platform/app/Application.h"
#include "platform/app/Display.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/SdlDeviceInput.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Screen.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/web/Page.h"

#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <optional>

namespace app {

namespace {

std::optional<rw::Key> keyOf(SDL_Keycode k) {
    // Letters are mapped by offset, so rw::Key must keep A to Z consecutive: SDLK_c is 2 past
    // SDLK_a and gives Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<rw::Key>(static_cast<int>(rw::Key::A) + (k - SDLK_a));
    switch (k) {
    case SDLK_LEFT: return rw::Key::Left;
    case SDLK_RIGHT: return rw::Key::Right;
    case SDLK_UP: return rw::Key::Up;
    case SDLK_DOWN: return rw::Key::Down;
    case SDLK_ESCAPE: return rw::Key::Escape;
    // The Android back button acts as Escape.
    case SDLK_AC_BACK: return rw::Key::Escape;
    case SDLK_SPACE: return rw::Key::Space;
    case SDLK_RETURN: return rw::Key::Return;
    case SDLK_KP_ENTER: return rw::Key::Return;
    default: return std::nullopt;
    }
}

} // namespace

std::unique_ptr<WindowRunner> WindowRunner::open(int width, int height, std::string& error) {
    rw::Window::Failure failure = rw::Window::Failure::None;
    rw::Font::prepareInBackground();
    auto window = rw::Window::open("Roadwrath", width, height, false, failure, error);
    if (!window) return nullptr;
    // The context must be current before GlRenderer::create, which needs it for its GL calls.
    window->makeCurrent();
    std::string glError;
    auto renderer = rw::gl::GlRenderer::create(glError);
    if (!renderer) {
        error = glError;
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<WindowRunner> runner(new WindowRunner());
    const glm::ivec2 size = window->drawableSize();
    rw::Screen::setSize(size.x, size.y);
    rw::RenderSystem::get().setRenderer(std::move(renderer));
    rw::Window* raw = window.get();
    // The resizer keeps a plain pointer. Moving the unique_ptr into the runner below leaves the
    // window at the same address, and the destructor clears the resizer before the window goes.
    rw::Display::setWindowResizer([raw](int w, int h, bool full) { raw->setSize(w, h, full); });
    runner->window_ = std::move(window);
    runner->devices_ = std::make_unique<rw::SdlDeviceInput>();
    runner->devices_->open();
    rw::installOpenAlAudio();
    return runner;
}

WindowRunner::~WindowRunner() {
    // The renderer's buffers belong to this window's context: let them go while it exists.
    rw::Display::setWindowResizer(nullptr);
    rw::AudioSystem::get().setBackend(nullptr);
    // This body runs before the members are destroyed, so window_ is still alive for the shutdown
    // below. It is null if the runner never received a window.
    if (window_) window_->makeCurrent();
    rw::RenderSystem::get().shutdown();
}

bool WindowRunner::pumpEvents() {
    auto& in = rw::InputState::get();
    // Finishes a click whose press and release both came in the previous call: that frame saw the
    // button held, and this one sees it released.
    if (releasePointerNextFrame_) {
        releasePointerNextFrame_ = false;
        pointerDown_ = false;
        in.setPointer(rw::Input::pointerPosition(), false);
    }
    // These two record presses seen during this call alone, to spot a release that follows in the
    // same batch.
    std::array<bool, static_cast<std::size_t>(rw::Key::Count)> wentDown{};
    bool pointerWentDown = false;
    bool open = true;
    const glm::ivec2 drawable = window_->drawableSize();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_->handle(), &winW, &winH);
    // Mouse positions come in window points, top down; the game wants drawable pixels, bottom up.
    auto toPixels = [&](int x, int y) {
        // The max keeps a window reported with zero size from dividing by zero. With an 800x600
        // window and a 1600x1200 drawable, the point (100, 100) becomes (200, 1000).
        const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(1, winW));
        const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(1, winH));
        return glm::vec2(static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        devices_->handleEvent(e);
        switch (e.type) {
        // Closing does not cut the loop short: the remaining events are still handled before false
        // is returned.
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                const glm::ivec2 s = window_->drawableSize();
                rw::Screen::setSize(s.x, s.y);
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key down counts as one press.
            if (e.key.repeat) break;
            if (auto k = keyOf(e.key.keysym.sym)) {
                in.setKey(*k, true);
                wentDown[static_cast<std::size_t>(*k)] = true;
            }
            break;
        case SDL_KEYUP:
            if (auto k = keyOf(e.key.keysym.sym)) {
                in.setKey(*k, false);
                // Down and up between two frames still makes one press.
                if (wentDown[static_cast<std::size_t>(*k)]) in.tapKey(*k);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive as touches; SDL's mouse copies of them would press a second time.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                pointerDown_ = true;
                pointerWentDown = true;
                in.setPointer(toPixels(e.button.x, e.button.y), true);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                if (pointerWentDown) {
                    // The frame must see the press before the release, or the click is lost.
                    releasePointerNextFrame_ = true;
                    in.setPointer(toPixels(e.button.x, e.button.y), true);
                } else {
                    pointerDown_ = false;
                    in.setPointer(toPixels(e.button.x, e.button.y), false);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // While a release is pending, motion is ignored and the pointer stays where the click
            // ended until the next call.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !releasePointerNextFrame_) in.setPointer(toPixels(e.motion.x, e.motion.y), pointerDown_);
            break;
        default: break;
        }
    }
    // Runs once per call, after the queue has been drained and the devices have seen its events.
    devices_->step();
    return open;
}

void WindowRunner::present() { window_->swap(); }

bool WindowRunner::afterFrame() {
    present();
    return pumpEvents();
}

bool WindowRunner::liveFrame() {
    // A negative limit means no limit, while 0 ends play before a single frame is stepped.
    if (live_.frameLimit >= 0 && live_.frames >= live_.frameLimit) return false;
    if (!pumpEvents()) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a debugger) comes back as one short step, not a jump.
    const double dt = std::clamp(static_cast<double>(now - live_.last) / live_.frequency, 0.0, 0.1);
    live_.last = now;
    // last was set just before the first frame, so the measured time would be close to zero; that
    // frame gets a full 1/60 second instead.
    rw::FrameLoop::step(live_.frames == 0 ? kMinLiveFrame : dt);
    ++live_.frames;
    // Tested after the step, so the frame in which the game quits is counted but not presented.
    if (rw::Application::quitRequested()) return false;
    present();
#ifdef __EMSCRIPTEN__
    const rw::Scene* scene = rw::World::get().activeScene();
    const std::string shown = scene ? scene->name() : std::string();
    // The page is told only when the name differs from the last one sent. sceneShown starts empty,
    // so the first named scene is reported.
    if (shown != live_.sceneShown) rw::web::sceneShown(live_.sceneShown = shown);
#endif
    return true;
}

#ifdef __EMSCRIPTEN__
// A page must hand every frame back to the browser: the loop becomes the browser's animation-frame
// callback. Nothing returns from here while the game runs, as on a desktop; the runner and the
// game stay where they are on the stack.
void WindowRunner::runLive(long frameLimit) {
    live_ = LiveLoop{frameLimit, 0, SDL_GetPerformanceCounter(), static_cast<double>(SDL_GetPerformanceFrequency())};
    // The lambda captures nothing because a C function pointer is expected; the runner travels as
    // the argument. A rate of 0 follows the browser's animation frames, and the final 1 keeps the
    // call from returning, so the work at the end of play has to be done inside the callback.
    emscripten_set_main_loop_arg(
        [](void* self) {
            if (static_cast<WindowRunner*>(self)->liveFrame()) return;
            emscripten_cancel_main_loop();
            rw::Settings::store().commitFrame();
            rw::web::gameEnded();
        },
        this, 0, 1);
}
#else
void WindowRunner::runLive(long frameLimit) {
    live_ = LiveLoop{frameLimit, 0, SDL_GetPerformanceCounter(), static_cast<double>(SDL_GetPerformanceFrequency())};
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!liveFrame()) break;
        // Without vsync (virtual displays) keep to about 60 frames a second rather than spin.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / live_.frequency;
        // A frame that took 5 ms leaves about 11.67 ms, which is cut to an 11 ms delay. When vsync
        // already held the swap for a full frame, there is no delay.
        if (spent < kMinLiveFrame) SDL_Delay(static_cast<Uint32>((kMinLiveFrame - spent) * 1000.0));
    }
}
#endif

} // namespace app
