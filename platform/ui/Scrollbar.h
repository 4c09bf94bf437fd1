#pragma once
// A scroll bar: a handle that covers `size` of the track and sits at `value` along it, both 0..1.
// Also serves as a progress bar (its handle size shows progress). Pressing or dragging on it puts the
// handle's centre under the pointer.
#include "platform/ui/Binding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rw {

// The way value 0 → 1 moves the handle.
enum class ScrollDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
public:
    RW_COMPONENT(Scrollbar)

    // Without an argument a binding gets the new value as text ("0.25").
    std::vector<Binding> bindings;
    std::vector<std::function<void(float)>> listeners;

    Scrollbar& bind(Behaviour* target, std::string operation, std::optional<std::string> argument = std::nullopt);
    Scrollbar& onValueChanged(std::function<void(float)> listener);

    float value() const { return value_; }
    // Clamped to 0..1; a change of value runs the bindings and listeners.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float size() const { return size_; }
    void setSize(float s);
    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection d);

    // The handle's share of the track, as anchors in the track's 0..1 space.
    glm::vec2 handleAnchorMin() const;
    glm::vec2 handleAnchorMax() const;
    // Where the handle is on screen.
    ScreenRect handleRect() const;
    // The value that puts the handle's centre under a screen point (the current value when the
    // handle fills the track and cannot move).
    float valueAt(glm::vec2 screenPos) const;

    // An object whose rectangle the scroll bar keeps on the handle's place, for drawing it.
    RectTransform* handle() const { return handle_.get(); }
    void setHandle(RectTransform* h);

protected:
    void onPress(const PointerEvent& event) override { setValue(valueAt(event.position)); }
    void onDrag(const PointerEvent& event) override { setValue(valueAt(event.position)); }

private:
    void set(float v, bool notify);
    void placeHandle();
    bool horizontal() const;
    bool reversed() const;

    float value_ = 0.f;
    float size_ = 0.2f;
    ScrollDirection direction_ = ScrollDirection::LeftToRight;
    Ref<RectTransform> handle_;
};

} // namespace rw
