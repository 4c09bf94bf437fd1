#pragma once
// An on/off switch. A click flips it; a change of value (never a set to the same value) runs its
// bindings and listeners. In a group at most one member is on.
#include "platform/ui/Binding.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rw {

class ToggleGroup;

class Toggle : public Selectable {
public:
    RW_COMPONENT(Toggle)

    // Without an argument a binding gets the new value, "true" or "false", which an operation taking
    // a bool reads directly.
    std::vector<Binding> bindings;
    std::vector<std::function<void(bool)>> listeners;

    Toggle& bind(Behaviour* target, std::string operation, std::optional<std::string> argument = std::nullopt);
    Toggle& onValueChanged(std::function<void(bool)> listener);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    // For code that shows a stored setting: the switch moves, nobody is told.
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    // The check mark: enabled exactly while the toggle is on, so the drawing needs no toggle logic.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    ToggleGroup* group() const { return group_.get(); }
    // Joining is wiring, not a player's choice: when this toggle is on, the other members go off
    // without notifications.
    void setGroup(ToggleGroup* g);

    void onDestroy() override { setGroup(nullptr); }

protected:
    void onClicked() override { setIsOn(!isOn_); }

private:
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    RW_COMPONENT(ToggleGroup)

    // Off: the one member that is on cannot be switched off, only replaced by another.
    bool allowSwitchOff = false;

    std::vector<Toggle*> toggles() const;
    bool anyOnBesides(const Toggle* except) const;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> members_;
};

} // namespace rw
