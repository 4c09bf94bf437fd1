#pragma once
// The widget values the state snapshot lists for an object, each present only where the object has
// the widget that holds it.
#include <optional>
#include <string>

namespace rw {

class GameObject;

namespace ui {

struct WidgetState {
    std::optional<std::string> text; // a Text label's string
    std::optional<float> fill;       // an Image's fill amount
    std::optional<bool> isOn;        // a Toggle
    std::optional<float> value;      // a Scrollbar's value
    std::optional<float> size;       // and its handle size
};

// Read whether or not the widgets are enabled: the snapshot shows what the object holds.
WidgetState widgetState(const GameObject& object);

} // namespace ui
} // namespace rw
