#include "app/Autopilot.h"

#include "enemies/NormalZombieController.h"
#include "enemies/SmartZombieController.h"
#include "enemies/ZombiePoser.h"
#include "platform/app/Application.h"
#include "platform/app/Format.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scenes/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "run/GameController.h"
#include "run/carParticleController.h"
#include "run/playerCarControl.h"
#include "runui/GameEnd.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

constexpr int kLookEvery = 6;          // frames between looks at the scene: a player's glance
// A player's thumbs: a tap on a fire button at most every quarter second, two buttons at a time,
// and a fifth of a second to react to a zombie coming into a gun's line.
constexpr int kShotEvery = 15;
constexpr int kThumbs = 2;
constexpr int kReaction = 12;
constexpr long kBoostEvery = 330;      // frames: a boost lasts five seconds
constexpr float kWreckMargin = 0.45f;  // clearance kept from a wreck's side
constexpr float kAimInset = 0.35f;     // how far inside a gap the steering aims
constexpr float kSteerGain = 1.6f;     // tilt in g per unit of sideways error
constexpr float kButtonDeadband = 0.35f;
constexpr float kInLine = 0.42f;       // a zombie this close in z to a gun is in its line of fire
constexpr float kGunRange = 30.f;
constexpr float kWalkerReach = 45.f;   // walkers this far ahead are worth running over
// Pointers the driver's fingers use, apart from the primary pointer a script may use.
constexpr int kSteerPointer = 3;
constexpr int kTapPointer = 4;

// The vehicle's size from its solid box; a car-sized guess without one.
glm::vec3 halfSizeOf(const rw::GameObject& g) {
    for (const auto& c : g.components()) {
        const auto* b = dynamic_cast<const rw::BoxCollider*>(c.get());
        if (b && !b->isTrigger()) return b->size() * 0.5f * glm::abs(g.transform().lossyScale());
    }
    return {0.9f, 0.7f, 2.f};
}

// Inactive ones too: a cached search must see what is switched on later.
template <class Out>
void collectTagged(rw::GameObject& g, const char* tag, std::vector<Out>& out) {
    if (g.tag() == tag) out.push_back({&g, g.getComponent<rw::BoxCollider>()});
    for (const auto& c : g.children()) collectTagged(*c, tag, out);
}

void findNamed(rw::GameObject& g, const std::string& name, std::vector<rw::Ref<rw::GameObject>>& out) {
    if (g.name() == name) out.emplace_back(&g);
    for (const auto& c : g.children()) findNamed(*c, name, out);
}

} // namespace

Autopilot& Autopilot::get() {
    static Autopilot a;
    return a;
}

void Autopilot::onReset() {
    last_.reset();
    runs_ = 0;
    frame_ = 0;
    hud_.reset();
    card_.reset();
    recorded_ = false;
    widgets_.clear();
    wrecks_.clear();
    zombies_.clear();
    walkers_.clear();
    sights_.clear();
    lastShot_.fill(-100);
    inLineSince_.fill(-1);
    lastBoost_ = -100000;
    heldSteer_ = 0;
}

std::string Autopilot::describe(const Result& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "kills %d\ncash %d\ndistance %d m\nbest distance %d m%s\n", r.kills, r.cash,
                  r.distance, r.bestDistance, r.newBest ? " (new best)" : "");
    return buf;
}

Autopilot::Result Autopilot::currentRun() {
    Result r;
    if (const Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get()) {
        r.kills = hud->inGameKillsCount;
        r.cash = hud->inGameCashCount;
        r.distance = hud->inGameDistance;
    }
    r.bestDistance = static_cast<int>(rw::roundHalfEven(rw::Settings::getFloat(Keys::BestDistance, 0.f)));
    r.seconds = rw::Time::timeSinceLevelLoad();
    return r;
}

std::vector<Autopilot::Span> Autopilot::freeGaps(Span road, std::vector<Span> blocked) {
    std::vector<Span> gaps;
    fillGaps(road, blocked, gaps);
    return gaps;
}

void Autopilot::fillGaps(Span road, std::vector<Span>& blocked, std::vector<Span>& gaps) {
    std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    gaps.clear();
    float from = road.lo;
    for (const Span& b : blocked) {
        if (b.lo > from) gaps.push_back({from, std::min(b.lo, road.hi)});
        from = std::max(from, b.hi);
        if (from >= road.hi) break;
    }
    if (from < road.hi) gaps.push_back({from, road.hi});
    gaps.erase(std::remove_if(gaps.begin(), gaps.end(), [](const Span& g) { return g.hi <= g.lo; }), gaps.end());
}

// Stays where it is when that is safely inside a gap; otherwise heads for the nearest gap, to its
// middle when it is narrow.
float Autopilot::aimWithin(const std::vector<Span>& gaps, float x, float fallback) {
    if (gaps.empty()) return fallback;
    const Span* best = nullptr;
    float bestDistance = 0.f;
    for (const Span& g : gaps) {
        const float d = x < g.lo ? g.lo - x : x > g.hi ? x - g.hi : 0.f;
        if (!best || d < bestDistance) {
            best = &g;
            bestDistance = d;
        }
    }
    if (best->hi - best->lo <= 2.f * kAimInset) return 0.5f * (best->lo + best->hi);
    return std::clamp(x, best->lo + kAimInset, best->hi - kAimInset);
}

void Autopilot::beginFrame() {
    ++frame_;
    Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get();
    if (hud != hud_.get()) {
        // A new run scene: its widgets, scorecard and sights are new too.
        hud_ = hud;
        card_.reset();
        recorded_ = false;
        widgets_.clear();
        wrecks_.clear();
        zombies_.clear();
        walkers_.clear();
        sights_.clear();
        heldSteer_ = 0;
    }
    if (!hud) return;

    if (rw::GameObject* panel = hud->GameEndMenuParent.get(); panel && panel->activeInHierarchy()) {
        releaseSteering();
        if (!card_) card_ = panel->getComponentInChildren<GameEnd>();
        if (card_ && card_->presentstate == scorecardstates::None && !recorded_) finishRun(*card_);
        return;
    }

    GameController* run = GameController::Static.get();
    playerCarControl* car = playerCarControl::Static.get();
    if (!run || !car || run->isgameOver || car->presentstate != playerCarControl::PlayercarStates::move) {
        releaseSteering();
        return;
    }
    if (frame_ % kLookEvery == 0 || (wrecks_.empty() && zombies_.empty())) look(*car);
    steer(steerTarget(*car) - car->transform().position().x);
    fire(*car);
    boost();
}

void Autopilot::look(const playerCarControl& car) {
    wrecks_.clear();
    zombies_.clear();
    walkers_.clear();
    rw::Scene* scene = car.gameObject().scene();
    if (!scene) return;
    for (const auto& root : scene->roots()) {
        if (!root->activeInHierarchy()) continue;
        Sight& s = sightOf(*root);
        if ((s.zombie && !s.smart) || (s.walking && !s.walker)) probe(s, *root);
        if (s.zombie) {
            // A fallen zombie is no threat; a player sees it lying there.
            if (!s.pose) s.pose = root->getComponent<ZombiePoser>();
            const ZombiePoser* pose = s.pose.get();
            if (!pose || pose->pose() != ZombiePoser::Pose::dead) zombies_.push_back({root.get(), false});
            continue;
        }
        if (s.walking) {
            walkers_.push_back(s.walker->transform().position());
            continue;
        }
        if (root.get() == &car.gameObject()) continue;
        lookAtWrecks(s, *root);
    }
    if (frame_ % 600 == 0) std::erase_if(sights_, [](const auto& e) { return !e.second.root; });
    if (const rw::GameObject* attach = car.parent.get()) {
        for (const auto& rider : attach->children()) {
            if (rider->getComponent<SmartZombieController>()) zombies_.push_back({rider.get(), true});
        }
    }
}

// Scenery and traffic sets keep their parts once cloned: each is searched once.
void Autopilot::lookAtWrecks(Sight& s, rw::GameObject& root) {
    if (!s.searched) {
        collectTagged(root, "EnemyCars", s.wrecks);
        s.searched = true;
    }
    for (Wreck& w : s.wrecks) {
        const rw::GameObject* g = w.object.get();
        if (!g || !g->activeInHierarchy()) continue;
        if (!w.box) w.box = g->getComponent<rw::BoxCollider>();
        const rw::BoxCollider* box = w.box.get();
        Seen seen;
        seen.centre = box ? g->transform().transformPoint(box->center()) : g->transform().position();
        seen.half = box ? box->size() * 0.5f * glm::abs(g->transform().lossyScale()) : glm::vec3(1.f, 1.f, 2.5f);
        wrecks_.push_back(seen);
    }
}

Autopilot::Sight& Autopilot::sightOf(rw::GameObject& root) {
    Sight& s = sights_[&root];
    // New, or a new object where a destroyed one was.
    if (s.root.get() != &root) {
        s = Sight{};
        s.root = &root;
        probe(s, root);
    }
    return s;
}

void Autopilot::probe(Sight& s, rw::GameObject& root) {
    s.smart = root.getComponent<SmartZombieController>();
    s.zombie = s.smart.get() != nullptr;
    s.pose = s.zombie ? root.getComponent<ZombiePoser>() : nullptr;
    s.walker = s.zombie ? nullptr : root.getComponent<NormalZombieController>();
    s.walking = s.walker.get() != nullptr;
}

float Autopilot::steerTarget(const playerCarControl& car) {
    const glm::vec3 at = car.transform().position();
    const glm::vec3 half = halfSizeOf(car.gameObject());
    const Span road{car.limits.size() > 0 ? car.limits[0] : -3.5f, car.limits.size() > 1 ? car.limits[1] : 3.5f};
    const float speed = car.carSpeed * playerCarControl::isDoubleSpeed * car.turnSpeed;
    // Far enough ahead to cross the road before reaching what is there.
    const float sideways = std::max(1.f, car.steerAngle * car.turnSpeed);
    const float reach = half.z + 6.f + speed * (road.hi - road.lo) / sideways;

    std::vector<Span>& beside = beside_;
    std::vector<Span>& ahead = ahead_;
    beside.clear();
    ahead.clear();
    float nearest = 1e9f;
    for (const Seen& w : wrecks_) {
        const float back = w.centre.z - w.half.z - at.z;
        const float front = w.centre.z + w.half.z - at.z;
        if (front < -half.z - 0.5f || back > reach) continue;
        const Span blocked{w.centre.x - w.half.x - half.x - kWreckMargin, w.centre.x + w.half.x + half.x + kWreckMargin};
        if (back <= half.z + 1.f) {
            beside.push_back(blocked);
        } else {
            ahead.push_back(blocked);
            nearest = std::min(nearest, back);
        }
    }
    if (beside.empty() && ahead.empty()) {
        // An open road: run over the nearest walker ahead, or keep to the middle for the guns.
        float best = kWalkerReach;
        float aim = 0.5f * (road.lo + road.hi);
        for (const glm::vec3& w : walkers_) {
            const float dz = w.z - at.z;
            if (dz > half.z && dz < best) {
                best = dz;
                aim = std::clamp(w.x, road.lo, road.hi);
            }
        }
        return aim;
    }
    std::vector<Span>& all = all_;
    std::vector<Span>& gaps = gaps_;
    all.assign(beside.begin(), beside.end());
    all.insert(all.end(), ahead.begin(), ahead.end());
    fillGaps(road, all, gaps);
    if (gaps.empty()) {
        // Rows with different gaps: clear the nearest one first.
        std::vector<Span>& firstRow = all;
        firstRow.assign(beside.begin(), beside.end());
        for (const Seen& w : wrecks_) {
            const float back = w.centre.z - w.half.z - at.z;
            if (back > half.z + 1.f && back <= nearest + 3.f)
                firstRow.push_back({w.centre.x - w.half.x - half.x - kWreckMargin, w.centre.x + w.half.x + half.x + kWreckMargin});
        }
        fillGaps(road, firstRow, gaps);
    }
    if (gaps.empty()) fillGaps(road, beside, gaps);
    return aimWithin(gaps, at.x, at.x);
}

void Autopilot::steer(float error) {
    const bool buttons = widget("Button_left") != nullptr;
    if (!buttons) {
        releaseSteering();
        rw::InputState::get().setAcceleration({std::clamp(error * kSteerGain, -1.f, 1.f), 0.f, -1.f});
        return;
    }
    const int want = error < -kButtonDeadband ? -1 : error > kButtonDeadband ? 1 : 0;
    if (want == heldSteer_) return;
    releaseSteering();
    if (want != 0) {
        if (rw::GameObject* b = widget(want < 0 ? "Button_left" : "Button_Right")) {
            rw::UiSystem::get().pointerDownOn(*b, kSteerPointer);
            heldSteer_ = want;
        }
    }
}

void Autopilot::releaseSteering() {
    if (heldSteer_ != 0) {
        if (rw::GameObject* b = widget(heldSteer_ < 0 ? "Button_left" : "Button_Right"))
            rw::UiSystem::get().pointerUpOn(*b, kSteerPointer);
        heldSteer_ = 0;
    }
    rw::InputState::get().setAcceleration({0.f, 0.f, -1.f});
}

void Autopilot::fire(const playerCarControl& car) {
    const rw::Ref<rw::GameObject>* muzzles[4] = {&car.BulletPosition1, &car.BulletPosition2, &car.BulletPosition3,
                                                 &car.BulletPosition4};
    const float carX = car.transform().position().x;
    int taps = 0;
    for (std::size_t gun = 0; gun < 4; ++gun) {
        const rw::GameObject* m = muzzles[gun]->get();
        bool inLine = false;
        if (m) {
            const glm::vec3 from = m->transform().position();
            const bool leftGun = gun < 2;
            for (const Zombie& z : zombies_) {
                // Where it is now: a rider moves with the vehicle between two looks.
                const rw::GameObject* g = z.object.get();
                if (!g) continue;
                const glm::vec3 at = g->transform().position();
                const float out = leftGun ? from.x - at.x : at.x - from.x;
                const bool onThisSide = leftGun ? at.x < carX : at.x > carX;
                if (onThisSide && out > -0.5f && out < kGunRange && std::abs(at.z - from.z) <= kInLine) {
                    inLine = true;
                    break;
                }
            }
        }
        if (!inLine) {
            inLineSince_[gun] = -1;
            continue;
        }
        if (inLineSince_[gun] < 0) inLineSince_[gun] = frame_;
        if (taps >= kThumbs || frame_ - inLineSince_[gun] < kReaction || frame_ - lastShot_[gun] < kShotEvery) continue;
        if (click(kFireButtons[gun], kTapPointer)) {
            lastShot_[gun] = frame_;
            ++taps;
        }
    }
}

void Autopilot::boost() {
    const bool latched = std::any_of(zombies_.begin(), zombies_.end(), [](const Zombie& z) { return z.latched && z.object; });
    if (!latched || frame_ - lastBoost_ < kBoostEvery) return;
    // The flames show whether a boost is burning.
    if (const carParticleController* fx = carParticleController::Static.get()) {
        for (const auto& flame : fx->ObjectsToEnable) {
            if (flame && flame->activeSelf()) return;
        }
    }
    if (click("N20", kTapPointer)) lastBoost_ = frame_;
}

void Autopilot::finishRun(const GameEnd& card) {
    recorded_ = true;
    ++runs_;
    Result r;
    r.kills = static_cast<int>(rw::roundHalfEven(card.TargetCoinsCount));
    r.cash = static_cast<int>(rw::roundHalfEven(card.TargetScoreCount));
    r.distance = static_cast<int>(rw::roundHalfEven(card.TargetDistanceCount));
    r.bestDistance = static_cast<int>(rw::roundHalfEven(card.toreachBestDistance));
    r.newBest = card.isAchivedNewBest;
    r.seconds = rw::Time::timeSinceLevelLoad();
    last_ = r;
    if (replay) {
        click("PlayAgain", kTapPointer);
    } else if (quitAtScorecard) {
        rw::Application::quit();
    }
}

// A tap: down and up on the button's centre, as a finger does.
bool Autopilot::click(const char* name, int pointer) {
    rw::GameObject* b = widget(name);
    if (!b) return false;
    rw::UiSystem& ui = rw::UiSystem::get();
    if (!ui.pointerDownOn(*b, pointer)) return false;
    ui.pointerUpOn(*b, pointer);
    return true;
}

// The active widget of that name in the run interface; the two steering layouts share names.
rw::GameObject* Autopilot::widget(const char* name) {
    Kel_IngameUiControl* hud = hud_.get();
    if (!hud) return nullptr;
    auto it = std::find_if(widgets_.begin(), widgets_.end(), [&](const auto& w) { return w.first == name; });
    if (it == widgets_.end()) {
        rw::GameObject* top = &hud->gameObject();
        while (top->parentObject()) top = top->parentObject();
        widgets_.emplace_back(name, std::vector<rw::Ref<rw::GameObject>>{});
        it = std::prev(widgets_.end());
        findNamed(*top, name, it->second);
    }
    for (const auto& w : it->second) {
        if (w && w->activeInHierarchy()) return w.get();
    }
    return nullptr;
}

} // namespace app
