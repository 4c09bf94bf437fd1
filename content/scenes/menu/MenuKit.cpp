/*
 * Builds the menu's widgets by calling the rw::ui factories and then setting colour, corner
 * radius, font and pointer behaviour on what they return. The larger pieces are made from the
 * smaller ones: a modal is a dimmed panel with a card and a heading, a screen is a panel with an
 * optional heading, and a heading is a bold label. A change to label or card therefore reaches the
 * pieces built on it. Nothing is kept between calls; the pointers returned are how callers wire
 * the widgets up.
 */
#include "content/scenes/menu/MenuKit.h"

#include "content/scenes/Scenes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"

namespace content::menu {

namespace {
constexpr float kCardRadius = 22.f;
constexpr float kButtonRadius = 18.f;
constexpr float kTitleHeight = 70.f;

glm::vec4 colourOf(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Primary: return colours::kPrimary;
    case ButtonStyle::Secondary: return colours::kSecondary;
    case ButtonStyle::Accent: return colours::kAccent;
    case ButtonStyle::Quiet: return colours::kQuiet;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new style is missing from it.
    return colours::kPrimary;
}
} // namespace

rw::GameObject* screen(rw::GameObject* canvas, const std::string& name, const std::string& title, bool active) {
    rw::GameObject* s = rw::ui::makePanel(canvas, name, rw::RectLayout::fill({0.f, 0.f, 0.f, kTopBarHeight}));
    // An empty title adds no heading, which leaves the top of the screen free for the caller's
    // own, as the main menu does with its logo.
    if (!title.empty()) {
        rw::Text* t = heading(s, "Title", title, rw::RectLayout::pinned({0.5f, 1.f}, {900.f, kTitleHeight}, {0.f, -8.f}), 48.f);
        slideIn(&t->gameObject());
    }
    s->setActive(active);
    return s;
}

rw::GameObject* modal(rw::GameObject* canvas, const std::string& name, const std::string& title, glm::vec2 size) {
    rw::GameObject* dim = rw::ui::makePanel(canvas, name, rw::RectLayout::fill(), colours::kDim);
    rw::GameObject* box = card(dim, "Card", rw::RectLayout::centred(size));
    heading(box, "Title", title, rw::RectLayout::pinned({0.5f, 1.f}, {size.x - 40.f, kTitleHeight}, {0.f, -18.f}), 46.f);
    // The dimmed panel is switched off, not the card that is returned. To show the modal, activate
    // the card's parent.
    dim->setActive(false);
    return box;
}

rw::GameObject* card(rw::GameObject* parent, const std::string& name, const rw::RectLayout& layout, glm::vec4 colour) {
    rw::GameObject* c = rw::ui::makePanel(parent, name, layout, colour);
    if (auto* img = c->getComponent<rw::Image>()) img->cornerRadius = kCardRadius;
    return c;
}

rw::Text* label(rw::GameObject* parent, const std::string& name, const std::string& text, const rw::RectLayout& layout,
                float size, rw::TextAlign align, glm::vec4 colour) {
    rw::Text* t = rw::ui::makeText(parent, name, text, layout, size, align);
    t->colour = colour;
    // Text lets the pointer through, so a label laid over a button does not take the press from
    // it.
    t->raycastTarget = false;
    return t;
}

rw::Text* heading(rw::GameObject* parent, const std::string& name, const std::string& text, const rw::RectLayout& layout,
                  float size) {
    rw::Text* t = label(parent, name, text, layout, size, rw::TextAlign::Centre, colours::kHeading);
    t->bold = true;
    return t;
}

rw::Button* button(rw::GameObject* parent, const std::string& name, const std::string& caption,
                   const rw::RectLayout& layout, rw::Behaviour* target, const std::string& operation, ButtonStyle style,
                   float fontSize) {
    rw::Button* b = rw::ui::makeButton(parent, name, caption, layout);
    // A null target leaves the button unbound.
    if (target) b->bind(target, operation);
    if (auto* img = b->gameObject().getComponent<rw::Image>()) {
        img->colour = colourOf(style);
        img->cornerRadius = kButtonRadius;
    }
    // Restyles the caption that makeButton has just put among the direct children. Text that a
    // caller adds to the button afterwards keeps its own size and colour.
    for (const auto& child : b->gameObject().children()) {
        if (auto* t = child->getComponent<rw::Text>()) {
            t->fontSize = fontSize;
            t->bold = true;
            t->colour = colours::kText;
        }
    }
    return b;
}

rw::Image* picture(rw::GameObject* parent, const std::string& name, const std::string& sprite,
                   const rw::RectLayout& layout, glm::vec4 tint) {
    rw::Image* img = rw::ui::makeImage(parent, name, layout, tint, sprite);
    img->raycastTarget = false;
    return img;
}

} // namespace content::menu
