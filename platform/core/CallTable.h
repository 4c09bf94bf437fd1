#pragma once
// Operations of a behaviour that can be reached by name: scheduled calls, button bindings and messages
// name them as data. Each behaviour class lists its own table once.
#include <functional>
#include <string>
#include <unordered_map>

namespace rw {

class Behaviour;

class CallTable {
public:
    using Fn = std::function<void(Behaviour&, const std::string& arg)>;

    template <class B>
    CallTable& on(const std::string& name, void (B::*method)()) {
        calls_[name] = [method](Behaviour& b, const std::string&) { (static_cast<B&>(b).*method)(); };
        return *this;
    }
    template <class B>
    CallTable& on(const std::string& name, void (B::*method)(std::string)) {
        calls_[name] = [method](Behaviour& b, const std::string& a) { (static_cast<B&>(b).*method)(a); };
        return *this;
    }
    template <class B>
    CallTable& on(const std::string& name, void (B::*method)(const std::string&)) {
        calls_[name] = [method](Behaviour& b, const std::string& a) { (static_cast<B&>(b).*method)(a); };
        return *this;
    }
    template <class B>
    CallTable& on(const std::string& name, void (B::*method)(int)) {
        calls_[name] = [method](Behaviour& b, const std::string& a) {
            (static_cast<B&>(b).*method)(a.empty() ? 0 : std::stoi(a));
        };
        return *this;
    }
    template <class B>
    CallTable& on(const std::string& name, void (B::*method)(bool)) {
        calls_[name] = [method](Behaviour& b, const std::string& a) {
            (static_cast<B&>(b).*method)(a == "true" || a == "1");
        };
        return *this;
    }
    // Extends a base class's table, so a derived behaviour keeps what it inherits.
    CallTable& inherit(const CallTable& base) {
        for (const auto& [k, v] : base.calls_) calls_.emplace(k, v);
        return *this;
    }

    bool has(const std::string& name) const { return calls_.count(name) != 0; }
    // Returns false when the table has no such name.
    bool call(Behaviour& target, const std::string& name, const std::string& arg = "") const {
        auto it = calls_.find(name);
        if (it == calls_.end()) return false;
        it->second(target, arg);
        return true;
    }

private:
    std::unordered_map<std::string, Fn> calls_;
};

} // namespace rw
