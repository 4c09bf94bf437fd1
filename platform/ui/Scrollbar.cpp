/*
 * Turns a value and a handle size into anchors for the handle, and a pointer position back into a
 * value. Changes of value, size, direction or handle object go on to placeHandle, so the drawn
 * handle follows the stored state. A new value is stored and shown first, then told to the
 * bindings, then to the listeners.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Clamp.h"

#include <charconv>

namespace rw {

namespace {
// Shortest text that reads back as the same float.
std::string floatText(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
} // namespace

Scrollbar& Scrollbar::bind(Behaviour* target, std::string operation, std::optional<std::string> argument) {
    bindings.push_back(Binding{Ref<Behaviour>(target), std::move(operation), std::move(argument)});
    return *this;
}

Scrollbar& Scrollbar::onValueChanged(std::function<void(float)> listener) {
    listeners.push_back(std::move(listener));
    return *this;
}

void Scrollbar::setSize(float s) {
    size_ = clampUnit(s);
    placeHandle();
}

void Scrollbar::setDirection(ScrollDirection d) {
    direction_ = d;
    placeHandle();
}

void Scrollbar::setHandle(RectTransform* h) {
    handle_ = Ref<RectTransform>(h);
    placeHandle();
}

bool Scrollbar::horizontal() const {
    return direction_ == ScrollDirection::LeftToRight || direction_ == ScrollDirection::RightToLeft;
}

bool Scrollbar::reversed() const {
    return direction_ == ScrollDirection::RightToLeft || direction_ == ScrollDirection::TopToBottom;
}

glm::vec2 Scrollbar::handleAnchorMin() const {
    // The handle travels only over the part of the track it does not cover: with size 0.2, value
    // 0.5 starts it at 0.4 and value 1 at 0.8, so its end stops at 1.
    const float start = value_ * (1.f - size_);
    const float along = reversed() ? 1.f - start - size_ : start;
    return horizontal() ? glm::vec2(along, 0.f) : glm::vec2(0.f, along);
}

glm::vec2 Scrollbar::handleAnchorMax() const {
    const glm::vec2 lo = handleAnchorMin();
    return horizontal() ? glm::vec2(lo.x + size_, 1.f) : glm::vec2(1.f, lo.y + size_);
}

ScreenRect Scrollbar::handleRect() const {
    const ScreenRect track = screenRectOf(gameObject());
    return ScreenRect{track.min + handleAnchorMin() * track.size(), track.min + handleAnchorMax() * track.size()};
}

float Scrollbar::valueAt(glm::vec2 screenPos) const {
    const ScreenRect track = screenRectOf(gameObject());
    const int axis = horizontal() ? 0 : 1;
    const float length = track.size()[axis];
    const float travel = length * (1.f - size_);
    if (travel <= 0.f) return value_;
    // Undoes handleAnchorMin in pixels, measured to the handle's centre: on a 100-pixel track with
    // size 0.2, a point 50 pixels in gives (50 - 10) / 80 = 0.5.
    float t = (screenPos[axis] - track.min[axis] - 0.5f * length * size_) / travel;
    if (reversed()) t = 1.f - t;
    return clampUnit(t);
}

void Scrollbar::placeHandle() {
    if (RectTransform* h = handle_.get()) {
        h->anchorMin = handleAnchorMin();
        h->anchorMax = handleAnchorMax();
        h->anchoredPosition = glm::vec2(0.f);
        h->sizeDelta = glm::vec2(0.f);
    }
}

void Scrollbar::set(float v, bool notify) {
    v = clampUnit(v);
    // Also ends the recursion when a handler sets the same value again.
    if (v == value_) return;
    value_ = v;
    placeHandle();
    if (!notify) return;
    Ref<Scrollbar> self(this);
    // The loop runs on a copy, because a handler may add listeners or destroy this bar.
    const std::vector<std::function<void(float)>> toCall = listeners;
    callBindings(bindings, floatText(v), gameObject().path());
    if (!self) return;
    for (const auto& listener : toCall) {
        if (listener) listener(v);
    }
}

} // namespace rw
