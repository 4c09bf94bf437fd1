#include "runui/scene/curveRotation.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

void curveRotation::start() { thisTransform = &gameObject(); }

void curveRotation::update() {
    increment += speed * rw::Time::deltaTime();
    // The curve is read at the advanced value before it wraps, so a cycle's last angle may come
    // from just past 1.
    if (rw::GameObject* g = thisTransform.get()) {
        g->transform().setRotation(rw::eulerToQuat(glm::vec3(0.f, 0.f, curve.evaluate(increment))));
    }
    if (increment > 1.f) increment = 0.f;
}
