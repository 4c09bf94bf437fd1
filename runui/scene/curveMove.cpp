#include "runui/scene/curveMove.h"

#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void curveMove::start() {
    // The element it moves is set in the scene, or is its own object.
    if (!thisTransform) thisTransform = &gameObject();
    rw::GameObject& g = *thisTransform.get();
    targetToReach = rw::elementPosition(g);
    if (QuickSlideOnEnable) {
        // Along the element's own axes, as a translation in its own space would go.
        rw::setElementPosition(g, targetToReach + g.transform().rotation() * quickSlideDistance);
    }
    invoke("Delay", move_delay_time);
}

void curveMove::update() {
    if (!isDelay) return;
    rw::GameObject* g = thisTransform.get();
    if (!g) return;
    // A blend never passes its ends, whatever the curve returns.
    const float t = std::clamp(curve.evaluate(incrementStep), 0.f, 1.f);
    const glm::vec3 from = rw::elementPosition(*g);
    rw::setElementPosition(*g, from + (targetToReach - from) * t);
    incrementStep += speed * rw::Time::deltaTime();
}

const rw::CallTable& curveMove::calls() const {
    static const rw::CallTable table = rw::CallTable().on("Delay", &curveMove::Delay);
    return table;
}

void curveMove::Delay() {
    isDelay = true;
    rw::destroy(this, 4.f);
}
