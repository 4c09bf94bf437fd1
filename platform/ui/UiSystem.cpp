#include "platform/ui/UiSystem.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scenes/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace rw {

namespace {

bool takesPointer(const GameObject& g) {
    for (const Graphic* gr : g.getComponents<Graphic>()) {
        if (gr->raycastTarget && gr->isActiveAndEnabled()) return true;
    }
    return false;
}

// Children draw after their parent and later siblings after earlier ones, so the reverse walk meets
// the top-most first.
GameObject* topmostIn(GameObject& g, glm::vec2 p) {
    if (!g.activeInHierarchy()) return nullptr;
    const auto& children = g.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = topmostIn(**it, p)) return hit;
    }
    return takesPointer(g) && screenRectOf(g).contains(p) ? &g : nullptr;
}

void collectRootCanvases(GameObject& g, std::vector<Canvas*>& out) {
    if (!g.activeInHierarchy()) return;
    if (Canvas* c = g.getComponent<Canvas>(); c && c->isRoot()) {
        if (c->isActiveAndEnabled()) out.push_back(c);
        return; // canvases further down are nested in this one
    }
    for (const auto& ch : g.children()) collectRootCanvases(*ch, out);
}

Selectable* enabledSelectable(const GameObject& g) {
    for (Selectable* s : g.getComponents<Selectable>()) {
        if (s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

template <class Hook>
void deliver(const std::vector<Ref<GameObject>>& objects, const Hook& hook) {
    // Collected first: a hook may switch off or destroy what the others sit on.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& r : objects) {
        if (GameObject* g = r.get()) {
            for (Behaviour* b : g->getComponents<Behaviour>()) targets.emplace_back(b);
        }
    }
    for (const auto& r : targets) {
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) hook(*b);
    }
}

// A press that no widget took lands in the scene: the collider under it, as the main camera sees
// it, gets its tap (onMouseDown).
void tapScene(glm::vec2 screenPos) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->screenPointToRay(screenPos);
    Physics::dispatchTap(ray.origin, ray.direction, camera->farClipPlane);
}

} // namespace

UiSystem& UiSystem::get() {
    static UiSystem s;
    return s;
}

void UiSystem::beginFrame() {
    // The mouse is pointer 0 and each finger one of its own; the finger that is also Input's
    // primary pointer is routed as that finger only, or it would press twice.
    const glm::vec2 at = Input::mousePosition();
    if (Input::mouseDown()) {
        if (!pointerDown(at)) tapScene(at);
    } else if (Input::mouseHeld()) {
        pointerMove(at);
    }
    if (Input::mouseUp()) pointerUp(at);
    for (const Touch& t : Input::touches()) {
        const int id = touchPointerId(t.id);
        switch (t.phase) {
        case TouchPhase::Began:
            if (!pointerDown(t.position, id)) tapScene(t.position);
            break;
        case TouchPhase::Moved: pointerMove(t.position, id); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: pointerUp(t.position, id); break;
        }
    }
}

void UiSystem::onReset() { presses_.clear(); }

GameObject* UiSystem::hitTest(glm::vec2 screenPos) const {
    std::vector<Canvas*> canvases;
    for (Scene* s : World::get().loadedScenes()) {
        for (const auto& root : s->roots()) collectRootCanvases(*root, canvases);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (GameObject* hit = topmostIn((*it)->gameObject(), screenPos)) return hit;
    }
    return nullptr;
}

UiSystem::Climb UiSystem::climb(GameObject& from) {
    Climb c;
    for (GameObject* g = &from; g; g = g->parentObject()) {
        c.objects.emplace_back(g);
        if (Selectable* s = enabledSelectable(*g)) {
            c.selectable = Ref<Selectable>(s);
            break;
        }
        if (const Canvas* canvas = g->getComponent<Canvas>(); canvas && canvas->isRoot()) break;
    }
    return c;
}

void UiSystem::down(GameObject& hit, const PointerEvent& event) {
    // A press whose release never came (a lost touch) ends first, without a click.
    Ref<GameObject> keep(&hit);
    if (presses_.count(event.pointerId)) up(nullptr, event);
    if (!keep) return;
    Climb c = climb(hit);
    presses_[event.pointerId] = c;
    deliver(c.objects, [&event](Behaviour& b) { b.onPointerDown(event); });
    if (Selectable* s = c.selectable.get()) s->pointerPressed(event);
}

void UiSystem::up(GameObject* hit, const PointerEvent& event) {
    // Where the release lands is settled before any hook can rearrange the hierarchy.
    Climb landed;
    if (hit) landed = climb(*hit);

    auto it = presses_.find(event.pointerId);
    if (it == presses_.end()) {
        deliver(landed.objects, [&event](Behaviour& b) { b.onPointerUp(event); });
        return;
    }
    const Climb pressed = std::move(it->second);
    presses_.erase(it);
    deliver(pressed.objects, [&event](Behaviour& b) { b.onPointerUp(event); });
    if (Selectable* s = pressed.selectable.get()) {
        s->pointerReleased(event, landed.selectable.get() == s);
    }
}

bool UiSystem::pointerDown(glm::vec2 screenPos, int pointerId) {
    GameObject* hit = hitTest(screenPos);
    if (!hit) return false;
    down(*hit, PointerEvent{screenPos, pointerId});
    return true;
}

void UiSystem::pointerMove(glm::vec2 screenPos, int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    if (Selectable* s = it->second.selectable.get()) s->pointerDragged(PointerEvent{screenPos, pointerId});
}

bool UiSystem::pointerUp(glm::vec2 screenPos, int pointerId) {
    GameObject* hit = hitTest(screenPos);
    const bool held = holding(pointerId);
    up(hit, PointerEvent{screenPos, pointerId});
    return hit || held;
}

bool UiSystem::pointerDownOn(GameObject& widget, int pointerId) {
    if (!widget.activeInHierarchy()) return false;
    down(widget, PointerEvent{screenRectOf(widget).centre(), pointerId});
    return true;
}

bool UiSystem::pointerUpOn(GameObject& widget, int pointerId) {
    if (!widget.activeInHierarchy()) return false;
    up(&widget, PointerEvent{screenRectOf(widget).centre(), pointerId});
    return true;
}

} // namespace rw
