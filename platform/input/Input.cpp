/*
 * Turns raw key, mouse and finger state into what one frame reads. The setters record what a
 * device last said; beginFrame() compares that with the previous frame and derives key edges, the
 * horizontal axis, touch phases and the primary pointer. The static Input getters read the one
 * shared InputState. Mouse position, acceleration and tilt source bypass the frame step, so a
 * setter's value shows at once.
 */
#include "platform/input/Input.h"

#include "platform/core/ClassField.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <set>

namespace rw {

namespace {
// Indexed by Key's numeric value, so the order must match the enum. The assertion below catches a
// missing name, not two swapped ones.
const char* const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
                              "Left", "Right", "Up", "Down", "Escape", "Space", "Return"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(Key::Count));
std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
} // namespace

std::optional<Key> keyFromName(const std::string& name) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(Key::Count); ++i) {
        // An exact, case-sensitive match: "Left" is found, "left" gives nullopt.
        if (name == kNames[i]) return static_cast<Key>(i);
    }
    return std::nullopt;
}

// Key::Count is not a key and has no entry in the table.
const char* keyName(Key k) { return kNames[idx(k)]; }

float smoothAxis(float value, float target, float dt, const AxisSmoothing& how) {
    dt = std::max(0.f, dt);
    if (target != 0.f) {
        // With the defaults and dt 0.1, value 0.5 and target -1 first drop to 0, then step by 0.3
        // to -0.3; without the snap the result would be 0.2.
        if (how.snap && value * target < 0.f) value = 0.f;
        const float step = how.sensitivity * dt;
        // Stopping at the target keeps a long frame from overshooting it.
        return target > value ? std::min(target, value + step) : std::max(target, value - step);
    }
    const float step = how.gravity * dt;
    return value > 0.f ? std::max(0.f, value - step) : std::min(0.f, value + step);
}

InputState& InputState::get() {
    static InputState s;
    return s;
}

// Overwrites the last state, so a press and release that both arrive before a frame leave no edge;
// tapKey() covers that case.
void InputState::setKey(Key k, bool down) { raw_[idx(k)] = down; }

void InputState::tapKey(Key k) { tapPending_[idx(k)] = true; }

void InputState::setPointer(glm::vec2 pos, bool down) {
    mouse_ = pos;
    pointerRaw_ = down;
}

void InputState::setTouch(int id, glm::vec2 pos, bool down) {
    if (id < 0) return;
    auto it = rawTouches_.find(id);
    if (it == rawTouches_.end()) {
        if (!down) return; // a finger that was never down has nothing to lift
        it = rawTouches_.emplace(id, RawTouch{}).first;
    }
    RawTouch& r = it->second;
    // Only a landing takes a new order number; later moves keep it, so a finger's place in
    // touches() holds while it stays down.
    if (down && !r.down) {
        r.landed = true;
        r.order = ++touchOrder_;
    }
    // Also stored on a lift, so the Ended touch carries the position where the finger left.
    r.position = pos;
    r.down = down;
}

bool InputState::touchDown(int id) const {
    auto it = rawTouches_.find(id);
    return it != rawTouches_.end() && it->second.down;
}

void InputState::touchFrame() {
    std::map<int, Touch> before;
    for (const Touch& t : touches_) {
        // Touches that ended last frame are left out, so a finger reusing the same id starts again
        // with Began.
        if (t.phase != TouchPhase::Ended) before.emplace(t.id, t);
    }
    std::vector<std::pair<long, Touch>> now;
    for (auto it = rawTouches_.begin(); it != rawTouches_.end();) {
        RawTouch& r = it->second;
        const auto was = before.find(it->first);
        const bool held = was != before.end();
        // A finger that landed and lifted since the last frame is down for this one.
        const bool down = r.down || r.landed;
        // Cleared once seen: a finger that landed and lifted between frames is Began now, and in
        // the next frame is held but not down, hence Ended.
        r.landed = false;
        if (!down && !held) {
            it = rawTouches_.erase(it);
            continue;
        }
        TouchPhase phase = TouchPhase::Ended;
        if (down && !held) phase = TouchPhase::Began;
        if (down && held) phase = was->second.position == r.position ? TouchPhase::Stationary : TouchPhase::Moved;
        now.push_back({r.order, Touch{it->first, r.position, phase}});
        // An ended finger has been reported, so its raw entry goes; erase() returns the next valid
        // iterator.
        it = phase == TouchPhase::Ended ? rawTouches_.erase(it) : std::next(it);
    }
    // The map runs by id, not by landing. If finger 1 is still down when finger 0 lands anew, 1
    // must come first.
    std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    touches_.clear();
    for (const auto& [order, t] : now) touches_.push_back(t);
}

void InputState::pointerFrame() {
    mouseDown_ = pointerRaw_ && !mouseHeld_;
    mouseUp_ = !pointerRaw_ && mouseHeld_;
    mouseHeld_ = pointerRaw_;
    // Only a finger in its Began frame can become the pointer; those already down are not promoted
    // when the primary one lifts.
    if (!primaryTouch_) {
        for (const Touch& t : touches_) {
            if (t.phase == TouchPhase::Began) {
                primaryTouch_ = t.id;
                break;
            }
        }
    }
    const Touch* primary = nullptr;
    for (const Touch& t : touches_) {
        if (primaryTouch_ && t.id == *primaryTouch_) primary = &t;
    }
    bool raw = pointerRaw_;
    pointer_ = mouse_;
    pointerIsTouch_ = primary != nullptr;
    if (primary) {
        raw = primary->phase != TouchPhase::Ended;
        pointer_ = primary->position;
        // The next finger to land takes the pointer over.
        if (!raw) primaryTouch_.reset();
    } else {
        primaryTouch_.reset();
    }
    // Edges come from the merged finger or mouse state, so pointerHeld_ must still hold last
    // frame's value here.
    pointerDown_ = raw && !pointerHeld_;
    pointerUp_ = !raw && pointerHeld_;
    pointerHeld_ = raw;
}

void InputState::beginFrame() {
    for (std::size_t i = 0; i < kKeys; ++i) {
        bool now = raw_[i];
        if (releaseNext_[i]) {
            releaseNext_[i] = false;
            now = raw_[i];
        }
        // A tap forces the key down for this frame whatever raw_ says; the next frame falls back
        // to raw_ and so yields the up edge.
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

    // pointerFrame() reads the phases touchFrame() sets, so this order matters; swapped, the
    // pointer would follow last frame's touches.
    touchFrame();
    pointerFrame();
}

// Held keys and touches vanish without an up edge or an Ended phase. References from get() stay
// valid, as the object is assigned in place.
void InputState::onReset() { *this = InputState(); }

bool Input::getKey(Key k) { return InputState::get().held_[idx(k)]; }
bool Input::getKeyDown(Key k) { return InputState::get().down_[idx(k)]; }
bool Input::getKeyUp(Key k) { return InputState::get().up_[idx(k)]; }
glm::vec2 Input::pointerPosition() { return InputState::get().pointer_; }
bool Input::pointerHeld() { return InputState::get().pointerHeld_; }
bool Input::pointerDown() { return InputState::get().pointerDown_; }
bool Input::pointerUp() { return InputState::get().pointerUp_; }
bool Input::pointerIsTouch() { return InputState::get().pointerIsTouch_; }
glm::vec2 Input::mousePosition() { return InputState::get().mouse_; }
bool Input::mouseHeld() { return InputState::get().mouseHeld_; }
bool Input::mouseDown() { return InputState::get().mouseDown_; }
bool Input::mouseUp() { return InputState::get().mouseUp_; }
const std::vector<Touch>& Input::touches() { return InputState::get().touches_; }
int Input::touchCount() {
    const auto& t = InputState::get().touches_;
    // Ended touches stay listed for one frame but are no longer on the screen.
    return static_cast<int>(std::count_if(t.begin(), t.end(), [](const Touch& x) { return x.phase != TouchPhase::Ended; }));
}
TiltSource Input::tiltSource() { return InputState::get().tiltSource_; }
namespace {
bool knownAxis(const std::string& name) {
    if (name == "Horizontal") return true;
    static ClassField<std::set<std::string>> reported; // once per launch
    // insert() reports true only for a name not yet in the set, which keeps a per-frame query from
    // flooding the log.
    if (reported->insert(name).second) Log::error("Input has no axis named \"" + name + "\"; it reads 0.");
    return false;
}
} // namespace

float Input::getAxis(const std::string& name) { return knownAxis(name) ? InputState::get().horizontal_ : 0.f; }
float Input::getAxisRaw(const std::string& name) { return knownAxis(name) ? InputState::get().horizontalRaw_ : 0.f; }
glm::vec3 Input::acceleration() { return InputState::get().acceleration_; }

} // namespace rw
