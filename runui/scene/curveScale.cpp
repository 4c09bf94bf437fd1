#include "runui/scene/curveScale.h"

#include "platform/time/Time.h"

void curveScale::start() { thisTransform = &gameObject(); }

void curveScale::update() {
    increment += speed * rw::Time::deltaTime();
    // Read at the advanced value before the wrap, as curveRotation does.
    if (rw::GameObject* g = thisTransform.get()) {
        const float s = curve.evaluate(increment);
        g->transform().setLocalScale(glm::vec3(s, s, 1.f));
    }
    if (increment > 1.f) increment = 0.f;
}
