#pragma once
// Routes pointer presses to widgets.
//
// Every frame it reads the primary pointer and every finger from Input, so the window and the
// scenario back end feed it alike; register it with the world after InputState, or it acts on each
// edge a frame late. Each finger is a pointer of its own (touchPointerId), so a thumb holding a
// steering button never keeps the other thumb from tapping a fire button.
// The scenario's `down NAME` and `up NAME` go straight to a widget through pointerDownOn/pointerUpOn.
//
// A press goes to the top-most widget under the pointer that has an enabled raycast-target graphic:
// the root canvas with the highest sortingOrder (ties: the later one), then, inside it, the widget
// drawn last (later in depth-first order). From that widget it climbs to the nearest object with an
// enabled Selectable (a button, toggle or scroll bar), or without one to the root canvas. Every enabled
// behaviour on the climb gets onPointerDown, so a behaviour on a button's label never keeps the
// button from being pressed, and the Selectable is pressed.
//
// A press (mouse or finger) that no widget takes is a tap on the scene: the nearest collider along
// the main camera's ray through it has onMouseDown() called on its behaviours.
//
// The release goes to the objects that took the press, wherever the pointer is by then: a steering
// button lets go when the finger slides off it before lifting. The Selectable clicks only when the
// release lands on it too. A release with no press before it goes to whatever is under it.
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/PointerEvent.h"

#include <glm/glm.hpp>

#include <map>
#include <vector>

namespace rw {

class GameObject;
class Selectable;

class UiSystem : public System {
public:
    static UiSystem& get();

    void beginFrame() override;
    void onReset() override;

    // The top-most widget under a screen point that takes the pointer, or null.
    GameObject* hitTest(glm::vec2 screenPos) const;

    // Each returns whether a widget took the pointer; 3D picking leaves alone a pointer the interface
    // took.
    bool pointerDown(glm::vec2 screenPos, int pointerId = 0);
    void pointerMove(glm::vec2 screenPos, int pointerId = 0);
    bool pointerUp(glm::vec2 screenPos, int pointerId = 0);
    // As if the pointer were at the centre of this widget, whatever covers it; false when it is inactive.
    bool pointerDownOn(GameObject& widget, int pointerId = 0);
    bool pointerUpOn(GameObject& widget, int pointerId = 0);

    // Whether a pointer holds a press (on any widget).
    bool holding(int pointerId = 0) const { return presses_.count(pointerId) != 0; }

private:
    struct Climb {
        std::vector<Ref<GameObject>> objects; // from the widget hit up to the handler
        Ref<Selectable> selectable;
    };
    static Climb climb(GameObject& from);
    void down(GameObject& hit, const PointerEvent& event);
    void up(GameObject* hit, const PointerEvent& event);

    std::map<int, Climb> presses_;
};

} // namespace rw
