#pragma once
// Class-wide fields that outlive scene loads but must start over on a fresh launch. Each field
// remembers its initial value; resetAll() restores every one of them (tests start each case so).
#include <functional>
#include <utility>
#include <vector>

namespace rw {

class ClassFields {
public:
    static void registerReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }
    static void resetAll() {
        for (auto& r : resets()) r();
    }

private:
    static std::vector<std::function<void()>>& resets() {
        static std::vector<std::function<void()>> list;
        return list;
    }
};

template <class T>
class ClassField {
public:
    ClassField() : ClassField(T{}) {}
    ClassField(T initial) : value(initial), initial_(std::move(initial)) {
        ClassFields::registerReset([this] { value = initial_; });
    }
    ClassField(const ClassField&) = delete;

    ClassField& operator=(const T& v) {
        value = v;
        return *this;
    }
    operator T&() { return value; }
    operator const T&() const { return value; }
    T* operator->() { return &value; }
    template <class U> ClassField& operator+=(const U& v) { value += v; return *this; }
    template <class U> ClassField& operator-=(const U& v) { value -= v; return *this; }
    template <class U> ClassField& operator*=(const U& v) { value *= v; return *this; }

    T value;

private:
    T initial_;
};

} // namespace rw
