#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace rw {

Button& Button::bind(Behaviour* target, std::string operation, std::optional<std::string> argument) {
    bindings.push_back(Binding{Ref<Behaviour>(target), std::move(operation), std::move(argument)});
    return *this;
}

Button& Button::onClick(std::function<void()> listener) {
    listeners.push_back(std::move(listener));
    return *this;
}

bool Button::click() {
    if (!isInteractable()) return false;
    // A handler may destroy this button at once; nothing of it is touched once it is gone.
    Ref<Button> self(this);
    const std::vector<std::function<void()>> toCall = listeners;
    callBindings(bindings, gameObject().name(), gameObject().path());
    if (!self) return true;
    for (const auto& listener : toCall) {
        if (listener) listener();
    }
    return true;
}

} // namespace rw
