#pragma once
// The drawing back end the render system hands each frame to. The GL one draws into the window or
// an offscreen picture; the null one draws nothing, for headless runs and tests.
#include <cstdint>
#include <string>
#include <vector>

namespace rw {

struct SceneFrame;

// A picture read back from the back end: rows from the top row down, 4 bytes (RGBA) a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // Draws the frame onto the screen (the window's back buffer), width × height pixels.
    virtual void draw(const SceneFrame& frame, int width, int height) = 0;
    // Draws the frame offscreen at width × height and reads it back; false with the reason otherwise.
    virtual bool capture(const SceneFrame& frame, int width, int height, Picture& out, std::string& error) = 0;
};

class NullRenderer final : public Renderer {
public:
    const char* name() const override { return "null"; }
    void draw(const SceneFrame&, int, int) override {}
    bool capture(const SceneFrame&, int, int, Picture&, std::string& error) override {
        error = "this run has no OpenGL to draw a picture with";
        return false;
    }
};

} // namespace rw
