#include "platform/ui/Screen.h"

#include "platform/core/ClassField.h"

#include <algorithm>

namespace rw {

namespace {
// A class-wide field, so every fresh launch (every test) starts from the default size.
ClassField<glm::ivec2> gSize{glm::ivec2(Screen::kDefaultWidth, Screen::kDefaultHeight)};
} // namespace

int Screen::width() { return gSize.value.x; }
int Screen::height() { return gSize.value.y; }
glm::vec2 Screen::size() { return glm::vec2(gSize.value); }

void Screen::setSize(int w, int h) { gSize = glm::ivec2(std::max(1, w), std::max(1, h)); }

} // namespace rw
