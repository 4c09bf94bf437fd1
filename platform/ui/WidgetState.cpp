/*
 * Copies an object's widget values into a snapshot by probing for each component in turn; a field
 * whose component is absent stays empty, which keeps it distinct from a real zero or false.
 */
#include "platform/ui/WidgetState.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rw::ui {

WidgetState widgetState(const GameObject& object) {
    WidgetState s;
    if (const Text* t = object.getComponent<Text>()) s.text = t->text();
    // A Text takes precedence, even with an empty string, since the test is whether text was set.
    if (const TextMesh* m = object.getComponent<TextMesh>(); m && !s.text) s.text = m->text();
    if (const Image* i = object.getComponent<Image>()) s.fill = i->fillAmount();
    if (const Toggle* t = object.getComponent<Toggle>()) s.isOn = t->isOn();
    if (const Scrollbar* b = object.getComponent<Scrollbar>()) {
        s.value = b->value();
        s.size = b->size();
    }
    return s;
}

} // namespace rw::ui
