#pragma once
// The menu's look, in one place: every screen of the menu scene is built from these few pieces, so
// the screens share one style and a designer retunes it here. Sizes are in 1280×720 reference
// units; nothing a thumb presses is smaller than 88 units on its short side.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace rw {
class Behaviour;
class Button;
class GameObject;
class Image;
} // namespace rw

namespace content::menu {

inline constexpr float kTopBarHeight = 96.f;

enum class ButtonStyle { Primary, Secondary, Accent, Quiet };

namespace colours {
inline const glm::vec4 kCard(0.09f, 0.08f, 0.10f, 0.86f);
inline const glm::vec4 kCardEdge(1.f, 0.55f, 0.2f, 0.9f);
inline const glm::vec4 kDim(0.02f, 0.02f, 0.03f, 0.78f);
inline const glm::vec4 kBar(0.04f, 0.04f, 0.05f, 0.88f);
inline const glm::vec4 kHeading(1.f, 0.78f, 0.36f, 1.f);
inline const glm::vec4 kText(0.95f, 0.93f, 0.90f, 1.f);
inline const glm::vec4 kMuted(0.72f, 0.70f, 0.68f, 1.f);
inline const glm::vec4 kCoin(1.f, 0.8f, 0.2f, 1.f);
inline const glm::vec4 kPrimary(0.88f, 0.34f, 0.14f, 1.f);
inline const glm::vec4 kSecondary(0.26f, 0.25f, 0.28f, 0.95f);
inline const glm::vec4 kAccent(0.18f, 0.55f, 0.92f, 1.f);
inline const glm::vec4 kQuiet(0.f, 0.f, 0.f, 0.35f);
} // namespace colours

// A screen: a transparent full-screen panel under the top bar, with its title at the top; built
// inactive unless `active`.
rw::GameObject* screen(rw::GameObject* canvas, const std::string& name, const std::string& title, bool active = false);
// A modal: a dimmed full-screen panel holding a centred card of `size` with a title; returns the
// card (the panel is its parent). Built inactive.
rw::GameObject* modal(rw::GameObject* canvas, const std::string& name, const std::string& title, glm::vec2 size);
// A rounded card to group things on a screen.
rw::GameObject* card(rw::GameObject* parent, const std::string& name, const rw::RectLayout& layout,
                     glm::vec4 colour = colours::kCard);
rw::Text* label(rw::GameObject* parent, const std::string& name, const std::string& text, const rw::RectLayout& layout,
                float size = 30.f, rw::TextAlign align = rw::TextAlign::Centre, glm::vec4 colour = colours::kText);
rw::Text* heading(rw::GameObject* parent, const std::string& name, const std::string& text, const rw::RectLayout& layout,
                  float size = 44.f);
// A button named `name` (handlers tell buttons apart by name) bound to `operation` of `target`,
// which receives the name unless the operation takes nothing.
rw::Button* button(rw::GameObject* parent, const std::string& name, const std::string& caption,
                   const rw::RectLayout& layout, rw::Behaviour* target, const std::string& operation,
                   ButtonStyle style = ButtonStyle::Primary, float fontSize = 34.f);
// A picture from the sprite table, passing the pointer through to what lies under it.
rw::Image* picture(rw::GameObject* parent, const std::string& name, const std::string& sprite,
                   const rw::RectLayout& layout, glm::vec4 tint = glm::vec4(1.f));

} // namespace content::menu
