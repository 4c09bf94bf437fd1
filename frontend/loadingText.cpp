#include "frontend/loadingText.h"

#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

void loadingText::update() {
    if (TextArray.empty()) return;
    const long last = static_cast<long>(TextArray.size()) - 1;
    // Nearest caption, ties to the even one; a position set outside the list in the scene is held
    // to its ends.
    const long at = std::clamp(std::lrint(index), 0L, last);
    if (rw::Text* t = loading.get()) t->setText(TextArray[static_cast<std::size_t>(at)]);
    index += speed * rw::Time::deltaTime();
    if (index > static_cast<float>(last)) index = 0.f;
}
