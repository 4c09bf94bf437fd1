#pragma once
// Writing pictures as PNG files.
#include "platform/render/Renderer.h"

#include <string>

namespace rw {

// Writes the picture (top row first, RGBA); false with the reason when the file cannot be written.
bool writePng(const Picture& picture, const std::string& path, std::string& error);

} // namespace rw
