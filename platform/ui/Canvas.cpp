/*
 * Scales the reference layout to the screen and finds root canvases by walking up the parents.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace rw {

// On a 1920×1440 screen this is min(1.5, 2.0) = 1.5, making the reference size 1280×960.
float Canvas::scaleFactor() {
    return std::min(static_cast<float>(Screen::width()) / kReferenceWidth,
                    static_cast<float>(Screen::height()) / kReferenceHeight);
}

glm::vec2 Canvas::referenceScreenSize() { return Screen::size() / scaleFactor(); }

bool Canvas::isRoot() const {
    for (const GameObject* g = gameObject().parentObject(); g; g = g->parentObject()) {
        if (g->getComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* g = &object; g; g = g->parentObject()) {
        // No early exit: the last canvas found is the topmost.
        if (Canvas* c = g->getComponent<Canvas>()) root = c;
    }
    return root;
}

} // namespace rw
