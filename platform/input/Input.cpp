#include "platform/input/Input.h"

#include "platform/core/ClassField.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <set>

namespace rw {

namespace {
const char* const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
                              "Left", "Right", "Up", "Down", "Escape", "Space", "Return"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(Key::Count));
std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
} // namespace

std::optional<Key> keyFromName(const std::string& name) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
        if (name == kNames[i]) return static_cast<Key>(i);
    }
    return std::nullopt;
}

const char* keyName(Key k) { return kNames[idx(k)]; }

float smoothAxis(float value, float target, float dt, const AxisSmoothing& how) {
    dt = std::max(0.f, dt);
    if (target != 0.f) {
        if (how.snap && value * target < 0.f) value = 0.f;
        const float step = how.sensitivity * dt;
        return target > value ? std::min(target, value + step) : std::max(target, value - step);
    }
    const float step = how.gravity * dt;
    return value > 0.f ? std::max(0.f, value - step) : std::min(0.f, value + step);
}

InputState& InputState::get() {
    static InputState s;
    return s;
}

void InputState::setKey(Key k, bool down) { raw_[idx(k)] = down; }

void InputState::tapKey(Key k) { tapPending_[idx(k)] = true; }

void InputState::setPointer(glm::vec2 pos, bool down) {
    pointer_ = pos;
    pointerRaw_ = down;
}

void InputState::beginFrame() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        bool now = raw_[i];
        if (releaseNext_[i]) {
            releaseNext_[i] = false;
            now = raw_[i];
        }
        if (tapPending_[i]) {
            tapPending_[i] = false;
            now = true;
            releaseNext_[i] = true; // up again in the next frame
        }
        down_[i] = now && !held_[i];
        up_[i] = !now && held_[i];
        held_[i] = now;
    }
    // Both directions held cancel out, as they do in the usual engines.
    const bool negative = held_[idx(Key::Left)] || held_[idx(Key::A)];
    const bool positive = held_[idx(Key::Right)] || held_[idx(Key::D)];
    horizontalRaw_ = (positive ? 1.f : 0.f) - (negative ? 1.f : 0.f);
    horizontal_ = smoothAxis(horizontal_, horizontalRaw_, Time::unscaledDeltaTime());

    pointerDown_ = pointerRaw_ && !pointerHeld_;
    pointerUp_ = !pointerRaw_ && pointerHeld_;
    pointerHeld_ = pointerRaw_;
}

void InputState::onReset() { *this = InputState(); }

bool Input::getKey(Key k) { return InputState::get().held_[idx(k)]; }
bool Input::getKeyDown(Key k) { return InputState::get().down_[idx(k)]; }
bool Input::getKeyUp(Key k) { return InputState::get().up_[idx(k)]; }
glm::vec2 Input::pointerPosition() { return InputState::get().pointer_; }
bool Input::pointerHeld() { return InputState::get().pointerHeld_; }
bool Input::pointerDown() { return InputState::get().pointerDown_; }
bool Input::pointerUp() { return InputState::get().pointerUp_; }
namespace {
bool knownAxis(const std::string& name) {
    if (name == "Horizontal") return true;
    static ClassField<std::set<std::string>> reported; // once per launch
    if (reported->insert(name).second) Log::error("Input has no axis named \"" + name + "\"; it reads 0.");
    return false;
}
} // namespace

float Input::getAxis(const std::string& name) { return knownAxis(name) ? InputState::get().horizontal_ : 0.f; }
float Input::getAxisRaw(const std::string& name) { return knownAxis(name) ? InputState::get().horizontalRaw_ : 0.f; }
int Input::touchCount() { return InputState::get().touches_; }
glm::vec3 Input::acceleration() { return InputState::get().acceleration_; }

} // namespace rw
