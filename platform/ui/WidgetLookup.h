#pragma once
// Finding the one widget a scenario command names. A command that matches no widget, or several,
// is a script error, and its message lists the candidates so the script's author sees the fix.
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rw {

class GameObject;

namespace ui {

struct WidgetMatch {
    std::string kind; // "button" or "widget", for the message
    std::string name;
    int count = 0;             // active matches
    Ref<GameObject> object;    // the match, when there is exactly one
    // Paths: of every active match when there are several; when there is none, of widgets with a
    // similar name, or with this name but inactive (marked so).
    std::vector<std::string> candidates;

    bool unique() const { return count == 1 && object; }
    // Empty for a unique match; otherwise one line saying what is wrong, candidates included.
    std::string problem() const;
};

// Buttons that are enabled on an active object, named exactly so.
WidgetMatch findActiveButton(const std::string& name);
// Active objects named exactly so that are widgets: a RectTransform, or an enabled graphic or selectable.
WidgetMatch findActiveWidget(const std::string& name);

} // namespace ui
} // namespace rw
