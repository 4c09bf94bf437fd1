#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (vsync on), or a hidden one that only
// serves as a context for offscreen pictures.
#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace rw {

class Window {
public:
    enum class Failure { None, NoDisplay, NoOpenGL };

    // Null when no window can be had here; failure says why and error gives the one line to print.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, bool hidden, Failure& failure,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void swap();
    void makeCurrent();
    // The drawable size in pixels (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    void setSize(int width, int height, bool fullScreen);
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace rw
