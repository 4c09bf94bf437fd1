#pragma once
// The steps every menu handler is made of: show or hide a panel, set a label, play a click. A
// reference the scene left empty, or whose target is gone, is skipped, and without a sound manager
// the click is silent.
#include "frontend/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace menu {

inline void show(const rw::Ref<rw::GameObject>& panel) {
    if (rw::GameObject* g = panel.get()) g->setActive(true);
}
inline void hide(const rw::Ref<rw::GameObject>& panel) {
    if (rw::GameObject* g = panel.get()) g->setActive(false);
}
inline void setActive(const rw::Ref<rw::GameObject>& object, bool on) {
    if (rw::GameObject* g = object.get()) g->setActive(on);
}
inline void setText(const rw::Ref<rw::Text>& label, std::string text) {
    if (rw::Text* t = label.get()) t->setText(std::move(text));
}
inline void click() {
    if (SoundController* s = SoundController::Static.get()) s->PlayClickSound();
}
inline void click2() {
    if (SoundController* s = SoundController::Static.get()) s->PlayClickSound2();
}

} // namespace menu
