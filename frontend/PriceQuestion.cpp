/*
 * Joins before, price and after into the label on each enable.
 */
#include "frontend/PriceQuestion.h"

#include "platform/ui/Text.h"

void PriceQuestion::onEnable() {
    rw::Text* t = label.get();
    if (!t || !price) return;
    t->setText(before + std::to_string(static_cast<int>(*price)) + after);
}
