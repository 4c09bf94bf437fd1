/*
 * Polls the settings store every frame and keeps the banner up while its read-only reason is not
 * empty.
 */
#include "frontend/SaveWarning.h"

#include "platform/settings/Settings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"

void SaveWarning::update() {
    const std::string& reason = rw::Settings::store().readOnlyReason();
    if (rw::GameObject* b = banner.get()) {
        if (b->activeSelf() != !reason.empty()) b->setActive(!reason.empty());
    }
    // The label is rewritten only when the reason changes.
    if (reason == shown_) return;
    shown_ = reason;
    if (rw::Text* t = label.get())
        t->setText("Progress cannot be saved: " + reason + ". It is kept until saving works again.");
}
