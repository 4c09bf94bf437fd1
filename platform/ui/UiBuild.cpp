/*
 * Builds widgets as small object trees: makeRect creates the named object with its placed
 * RectTransform, and each builder adds components and child objects to it. The composite builders
 * make their parts with makeImage or makeText and return the main component, so the caller can go
 * on to wire it. Starting values are set without notification.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace rw::ui {

namespace {
constexpr float kButtonGrey = 0.85f;
constexpr float kToggleBoxSide = 40.f; // when the toggle's own height is not fixed

GameObject* makeRect(GameObject* parent, const std::string& name, const RectLayout& layout) {
    GameObject* g = GameObject::create(name, parent);
    g->addComponent<RectTransform>()->apply(layout);
    return g;
}
} // namespace

GameObject* makeCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* g = makeRect(parent, name, RectLayout::fill());
    g->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return g;
}

GameObject* makePanel(GameObject* parent, const std::string& name, const RectLayout& layout,
                      std::optional<glm::vec4> background) {
    GameObject* g = makeRect(parent, name, layout);
    if (background) g->addComponent<Image>()->colour = *background;
    return g;
}

Image* makeImage(GameObject* parent, const std::string& name, const RectLayout& layout, glm::vec4 colour,
                 const std::string& sprite) {
    Image* image = makeRect(parent, name, layout)->addComponent<Image>();
    image->colour = colour;
    image->sprite = sprite;
    return image;
}

Text* makeText(GameObject* parent, const std::string& name, const std::string& text, const RectLayout& layout,
               float fontSize, TextAlign alignment) {
    Text* label = makeRect(parent, name, layout)->addComponent<Text>();
    label->setText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    // Replaces the white that Graphic starts with; a caller wanting another colour sets it on the
    // returned label.
    label->colour = glm::vec4(0.f, 0.f, 0.f, 1.f);
    return label;
}

Button* makeButton(GameObject* parent, const std::string& name, const std::string& label, const RectLayout& layout) {
    GameObject* g = makeRect(parent, name, layout);
    g->addComponent<Image>()->colour = glm::vec4(glm::vec3(kButtonGrey), 1.f);
    Button* button = g->addComponent<Button>();
    // The label is a graphic as well and, as a child, takes the hit before the button's image;
    // pointer routing then climbs from it to the button.
    if (!label.empty()) makeText(g, "Label", label);
    return button;
}

Toggle* makeToggle(GameObject* parent, const std::string& name, const std::string& label, const RectLayout& layout,
                   bool isOn) {
    GameObject* g = makeRect(parent, name, layout);
    // With equal y anchors sizeDelta.y is the full height. With stretched ones it is only the
    // difference from the parent's share, 0 for a plain fill, which would leave the box without a
    // size.
    const float side = layout.anchorMin.y == layout.anchorMax.y ? layout.sizeDelta.y : kToggleBoxSide;
    RectLayout box;
    box.anchorMin = glm::vec2(0.f, 0.5f);
    box.anchorMax = glm::vec2(0.f, 0.5f);
    box.pivot = glm::vec2(0.f, 0.5f);
    box.sizeDelta = glm::vec2(side);
    Image* background = makeImage(g, "Background", box, glm::vec4(glm::vec3(kButtonGrey), 1.f));
    // Inset by 6 on each edge, so a box of 40 holds a mark of 28.
    Image* check = makeImage(&background->gameObject(), "Checkmark", RectLayout::fill(glm::vec4(6.f)),
                             glm::vec4(0.1f, 0.1f, 0.1f, 1.f));
    Toggle* toggle = g->addComponent<Toggle>();
    toggle->setIsOnWithoutNotify(isOn);
    // Applies the state to the mark at once. The call above returns early when isOn is false, so
    // this one is what hides the mark of a toggle built off.
    toggle->setGraphic(check);
    if (!label.empty()) {
        // The text starts 8 units past the box: a side of 40 gives a left margin of 48.
        RectLayout rest = RectLayout::fill(glm::vec4(side + 8.f, 0.f, 0.f, 0.f));
        makeText(g, "Label", label, rest, 24.f, TextAlign::Left);
    }
    return toggle;
}

Scrollbar* makeScrollbar(GameObject* parent, const std::string& name, const RectLayout& layout,
                         ScrollDirection direction, float value, float size) {
    GameObject* g = makeRect(parent, name, layout);
    // With an image on the track itself, a press beside the handle reaches the bar too.
    g->addComponent<Image>()->colour = glm::vec4(glm::vec3(0.3f), 1.f);
    Scrollbar* bar = g->addComponent<Scrollbar>();
    Image* handle = makeImage(g, "Handle", RectLayout::fill(), glm::vec4(glm::vec3(kButtonGrey), 1.f));
    bar->setDirection(direction);
    bar->setSize(size);
    bar->setValueWithoutNotify(value);
    // Attached last, so a single placement uses the final direction, size and value, and replaces
    // the fill layout the handle was made with.
    bar->setHandle(handle->gameObject().getComponent<RectTransform>());
    return bar;
}

} // namespace rw::ui
