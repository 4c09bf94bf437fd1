/*
 * Reads transform and name through the owner, so both need an attached component; a changed
 * enabled flag reaches the world only then too.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rw {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) World::get().refreshComponent(*this);
}

} // namespace rw
