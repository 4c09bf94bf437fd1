#pragma once
// An animation controller as data: named bool and trigger parameters that behaviours set and that
// content which poses objects reads. Parameters are declared by the scene content; using a name the
// controller does not offer is a content fault, logged once per name and otherwise ignored.
#include "platform/core/Component.h"

#include <map>
#include <set>
#include <string>

namespace rw {

class Animator : public Component {
public:
    RW_COMPONENT(Animator)

    void addBool(const std::string& name, bool initial = false);
    void addTrigger(const std::string& name);
    bool hasParameter(const std::string& name) const;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // A trigger stays set until the content that reacts to it consumes it, or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool getTrigger(const std::string& name) const;
    // Reads a trigger and clears it: what a state machine does when the trigger moves it on.
    bool consumeTrigger(const std::string& name);

private:
    bool known(const std::string& name, bool trigger) const;

    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    mutable std::set<std::string> reported_;
};

} // namespace rw
