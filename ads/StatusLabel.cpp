/*
 * Looks the label up on each write, so no pointer outlives its scene.
 */
#include "ads/StatusLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ads {

void writeStatus(const std::string& labelName, const std::string& text) {
    rw::GameObject* label = rw::GameObject::find(labelName);
    if (!label) return;
    if (rw::Text* t = label->getComponent<rw::Text>()) t->setText(text);
}

} // namespace ads
