/*
 * Fills the label beside it at start, so a version of "1.2" reads "V1.2"; without a label it logs
 * a warning.
 */
#include "frontend/VersionShowScript.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

void VersionShowScript::start() {
    if (rw::Text* label = gameObject().getComponent<rw::Text>()) {
        label->setText("V" + version);
    } else {
        rw::Log::warning("VersionShowScript on " + gameObject().path() + " has no text to show the version in.");
    }
}
