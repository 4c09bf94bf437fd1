#include "frontend/SliderMenu.h"

#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

#include <algorithm>

namespace {

constexpr float kMargin = 36.f;
constexpr float kFocusScale = 1.3f;
constexpr float kEase = 0.1f; // share of the remaining way covered each frame

float lerp(float a, float b, float t) { return a + (b - a) * t; }

bool fingerOnScreen() { return rw::Input::touchCount() > 0 || rw::Input::pointerHeld(); }

} // namespace

void SliderMenu::start() {
    Element_Margin = kMargin;
    Element_Scale = kFocusScale;
    for (const rw::Ref<rw::GameObject>& slide : LevelThumbnails) {
        rw::GameObject* g = slide.get();
        if (auto* rect = g ? g->getComponent<rw::RectTransform>() : nullptr) rect->sizeDelta = {Element_Width, Element_Height};
    }
    // Room for one empty slot on either side, so the first and last slides can come to the middle.
    const float slots = static_cast<float>(LevelThumbnails.size() + 2);
    if (rw::RectTransform* content = ScrollContent.get())
        content->sizeDelta = {(Element_Width + 2.f * Element_Margin) * slots, Element_Height};
    n = static_cast<float>(LevelThumbnails.size()) - 1.f;
    // With fewer than two slides there is no step between slides; one whole bar stands in for it,
    // so the single slide sits at 0 and nothing divides by zero.
    ScrollSteps = n >= 1.f ? 1.f / n : 1.f;
}

void SliderMenu::update() {
    rw::Scrollbar* bar = HorizontalScrollBar.get();
    if (!bar) return;
    if (bar->gameObject().activeSelf() != Enable_Show_ScrollBar) bar->gameObject().setActive(Enable_Show_ScrollBar);
    followPointer();
    if (!DesktopPlatform && !fingerOnScreen()) snapValue();
    snapTarget();
    focusSlides();
    if (ButtonClicked) bar->setValue(lerp(bar->value(), k, kEase));
}

const rw::CallTable& SliderMenu::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("NextButton", &SliderMenu::NextButton)
                                           .on("PreviousButton", &SliderMenu::PreviousButton)
                                           .on("ContentDrag", &SliderMenu::ContentDrag);
    return table;
}

void SliderMenu::NextButton() {
    playButtonSound();
    k = std::clamp(k + ScrollSteps, 0.f, 1.f);
    ButtonClicked = true;
}

void SliderMenu::PreviousButton() {
    playButtonSound();
    k = std::clamp(k - ScrollSteps, 0.f, 1.f);
    ButtonClicked = true;
}

void SliderMenu::ContentDrag() {
    ButtonClicked = false;
    if (rw::Scrollbar* bar = HorizontalScrollBar.get()) k = std::clamp(bar->value(), 0.f, 1.f);
}

// The interface reports presses and releases but no drags, so the content's drag is read here: a
// press that starts on the content strip moves the bar by the finger's sideways travel measured
// against the strip's width (finger left, later slides come in).
void SliderMenu::followPointer() {
    rw::RectTransform* content = ScrollContent.get();
    rw::Scrollbar* bar = HorizontalScrollBar.get();
    if (!content || !bar || !content->isActiveAndEnabled() || !rw::Input::pointerHeld()) {
        dragging_ = false;
        return;
    }
    const glm::vec2 pointer = rw::Input::pointerPosition();
    const rw::ScreenRect strip = content->screenRect();
    if (rw::Input::pointerDown()) {
        dragging_ = strip.contains(pointer);
        lastPointerX_ = pointer.x;
        return;
    }
    const float moved = pointer.x - lastPointerX_;
    if (!dragging_ || moved == 0.f || strip.size().x <= 0.f) return;
    lastPointerX_ = pointer.x;
    bar->setValue(bar->value() - moved / strip.size().x);
    ContentDrag();
}

void SliderMenu::snapValue() {
    rw::Scrollbar* bar = HorizontalScrollBar.get();
    for (std::size_t i = 0; i < LevelThumbnails.size(); ++i) {
        if (inCatchment(bar->value(), i)) bar->setValue(lerp(bar->value(), ScrollSteps * static_cast<float>(i), kEase));
    }
}

void SliderMenu::snapTarget() {
    for (std::size_t i = 0; i < LevelThumbnails.size(); ++i) {
        if (inCatchment(k, i)) k = lerp(k, ScrollSteps * static_cast<float>(i), kEase);
    }
}

void SliderMenu::focusSlides() {
    const float value = HorizontalScrollBar->value();
    for (std::size_t i = 0; i < LevelThumbnails.size(); ++i) {
        if (!inCatchment(value, i)) continue;
        for (std::size_t j = 0; j < LevelThumbnails.size(); ++j) {
            rw::GameObject* slide = LevelThumbnails[j].get();
            if (!slide) continue;
            rw::Transform& t = slide->transform();
            const glm::vec3 s = t.localScale();
            if (j == i) {
                t.setLocalScale({lerp(s.x, Element_Scale, Transition_In), lerp(s.y, Element_Scale, Transition_In), 0.f});
                t.setAsLastSibling();
            } else {
                t.setLocalScale({lerp(s.x, 1.f, Transition_Out), lerp(s.y, 1.f, Transition_Out), 0.f});
            }
        }
    }
}

// Slide i owns the positions from halfway to its left neighbour (exclusive) to halfway to its right
// one (inclusive), within the bar. The last slide owns everything up to the bar's end; with two or
// more slides that is the same range, and a single slide so owns the whole bar.
bool SliderMenu::inCatchment(float position, std::size_t slide) const {
    const float at = static_cast<float>(slide);
    const float from = ScrollSteps * (at - 0.5f);
    const float to = slide + 1 == LevelThumbnails.size() ? 1.f : std::min(1.f, std::max(0.f, ScrollSteps * (at + 0.5f)));
    return position > from && position <= to;
}

void SliderMenu::playButtonSound() {
    rw::AudioSource* source = gameObject().getComponent<rw::AudioSource>();
    if (source && buttonSound) source->playOneShot(buttonSound);
}
