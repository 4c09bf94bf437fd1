#pragma once
// A button: a click runs its bindings, then its listeners.
#include "platform/ui/Binding.h"
#include "platform/ui/Selectable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rw {

class Button : public Selectable {
public:
    RW_COMPONENT(Button)

    // Without an argument a binding gets the button's object name: most handlers serve several
    // buttons and tell them apart by name.
    std::vector<Binding> bindings;
    // For engine code that needs no operation name (ad overlays' close control and the like).
    std::vector<std::function<void()>> listeners;

    Button& bind(Behaviour* target, std::string operation, std::optional<std::string> argument = std::nullopt);
    Button& onClick(std::function<void()> listener);

    // Does nothing and returns false unless the button is interactable, enabled and active.
    bool click();

protected:
    void onClicked() override { click(); }
};

} // namespace rw
