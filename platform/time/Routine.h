#pragma once
// Timed routines: C++20 coroutines that wait seconds of scaled time or one frame, then resume.
// A behaviour starts one with startRoutine(); it ends when it returns, is stopped, or its object goes.
#include <coroutine>
#include <exception>
#include <utility>

namespace rw {

class Routine {
public:
    struct promise_type {
        double resumeAtTime = 0.0;  // scaled time at which a seconds wait is over
        long resumeAtFrame = 0;     // frame on or after which a frame wait is over
        bool waitsForFrame = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    Handle release() { return std::exchange(handle_, nullptr); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

// co_await WaitSeconds{2.f}: resumes in the first frame whose scaled time has advanced that far.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace rw
