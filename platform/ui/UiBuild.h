#pragma once
// Short calls for scene recipes that build interface content. Each makes a named object with a
// RectTransform placed by a RectLayout, under parent (a canvas or any widget) when given.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace rw {

class Button;
class GameObject;
class Image;
class Toggle;

namespace ui {

// A root canvas covering the screen.
GameObject* makeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
// An empty rectangle that groups widgets (a menu screen); with a colour it gets a background image,
// which also keeps the pointer from what lies behind the panel.
GameObject* makePanel(GameObject* parent, const std::string& name, const RectLayout& layout = RectLayout::fill(),
                      std::optional<glm::vec4> background = std::nullopt);
Image* makeImage(GameObject* parent, const std::string& name, const RectLayout& layout,
                 glm::vec4 colour = glm::vec4(1.f), const std::string& sprite = "");
Text* makeText(GameObject* parent, const std::string& name, const std::string& text,
               const RectLayout& layout = RectLayout::fill(), float fontSize = 24.f,
               TextAlign alignment = TextAlign::Centre);
// A button with a background image and, for a non-empty label, a "Label" text filling it.
Button* makeButton(GameObject* parent, const std::string& name, const std::string& label, const RectLayout& layout);
// A toggle with a square "Background" box at its left holding a "Checkmark" image shown while it is
// on and, for a non-empty label, a "Label" text beside the box.
Toggle* makeToggle(GameObject* parent, const std::string& name, const std::string& label, const RectLayout& layout,
                   bool isOn = false);
// A scroll bar with a track image and a "Handle" image kept where the value puts it.
Scrollbar* makeScrollbar(GameObject* parent, const std::string& name, const RectLayout& layout,
                         ScrollDirection direction = ScrollDirection::LeftToRight, float value = 0.f,
                         float size = 0.2f);

} // namespace ui
} // namespace rw
