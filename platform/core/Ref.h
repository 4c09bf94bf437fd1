#pragma once
// Weak handles. Every reference from one scene object or component to another is a Ref: it reads as
// null once its target is destroyed, so a stale field can never dangle.
#include <memory>
#include <type_traits>

namespace rw {

struct Life {
    bool alive = true;
};

// Base of everything a Ref can point at (objects and components).
class Object {
public:
    Object() : life_(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }
    // Marks the object dead before its memory goes, so handles read null during destroy hooks of others.
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<Life> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.lifeHandle()), ptr_(other.rawUnchecked()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }

    void reset() { life_.reset(); ptr_ = nullptr; }

    const std::shared_ptr<Life>& lifeHandle() const { return life_; }
    T* rawUnchecked() const { return ptr_; }

private:
    std::shared_ptr<Life> life_;
    T* ptr_ = nullptr;
};

} // namespace rw
