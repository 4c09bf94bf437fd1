/*
 * Owns the scenes and drives components through awake, enable, start, the frame passes, disable
 * and destroy. Changes of state meet in refreshComponent, which compares what a component's flags
 * ask for with what its hooks were last told. While a build is open, hooks wait until the
 * outermost endBuild. Delayed destructions wait in a heap until runDueDestructions. Hooks may
 * create or destroy objects at any point, so the code works on snapshots of weak handles, and
 * lists being walked get null slots that compact closes later.
 */
#include "platform/core/World.h"

#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace rw {

namespace {
// Lists a parent's components before those of its children. Weak handles let the caller skip a
// component that an earlier hook destroyed.
void collectComponents(GameObject& g, std::vector<Ref<Component>>& out) {
    for (const auto& c : g.components()) out.emplace_back(c.get());
    for (const auto& ch : g.children()) collectComponents(*ch, out);
}
Behaviour* asBehaviour(Component& c) { return c.isBehaviour() ? static_cast<Behaviour*>(&c) : nullptr; }
// Holds raw pointers, so no hook that could free an object may run between collecting and use.
void collectObjects(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (const auto& ch : g.children()) collectObjects(*ch, out);
}
} // namespace

World& World::get() {
    static World w;
    return w;
}

Scene* World::keptScene() {
    // Made on first request, so its place in sceneOrder depends on when that was. After an unload
    // or reset the next call makes a new one.
    if (!kept_) {
        scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
        kept_ = scenes_.back().get();
    }
    return kept_;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) {
        if (!s->held()) out.push_back(s.get());
    }
    return out;
}

// Only adds the scene to the list; making it active is a separate call.
Scene* World::createScene(const std::string& name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
    return scenes_.back().get();
}

void World::unloadScene(Scene* s) {
    if (!s) return;
    // Roots are destroyed last-first so hooks that look others up still find the earlier ones.
    while (!s->roots_.empty()) {
        GameObject* root = s->roots_.back().get();
        destroyTree(*root, true);
    }
    // These pointers do not own the scene, so they are cleared before the erase frees it.
    if (s == active_) active_ = nullptr;
    if (s == kept_) kept_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [s](const std::unique_ptr<Scene>& p) { return p.get() == s; }),
                  scenes_.end());
}

// A scene that is not listed, null included, gets the list's size and so sorts after the others.
// Unloading a scene moves later ones down by one.
std::size_t World::sceneOrder(const Scene* s) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].get() == s) return i;
    }
    return scenes_.size();
}

void World::beginBuild(Scene* target) { buildStack_.push_back(target); }

void World::endBuild() {
    if (buildStack_.empty()) return;
    buildStack_.pop_back();
    // Builds nest, and an inner one leaves its objects to the outermost, so no hook sees a
    // half-built hierarchy.
    if (!buildStack_.empty()) return;
    // The whole build is in place: now every object gets its hooks, in the order it was made.
    std::vector<Ref<GameObject>> made;
    // Emptied before the hooks run, because a hook may start a build of its own that fills and
    // drains builtObjects_ again.
    made.swap(builtObjects_);
    for (auto& r : made) {
        if (GameObject* g = r.get()) {
            for (const auto& c : g->components()) refreshComponent(*c);
        }
    }
}

Scene* World::buildTarget() const { return buildStack_.empty() ? nullptr : buildStack_.back(); }

void World::objectCreated(GameObject& g) {
    if (building()) builtObjects_.emplace_back(&g);
}

void World::refresh(GameObject& root) {
    if (building()) return;
    // The whole list is taken before the first hook runs, since hooks may change the tree being
    // walked.
    std::vector<Ref<Component>> comps;
    collectComponents(root, comps);
    for (auto& r : comps) {
        if (Component* c = r.get()) refreshComponent(*c);
    }
}

void World::componentAdded(Component& c) {
    if (building()) return;
    refreshComponent(c);
}

// awoken_ and enabledState_ record which hooks have run, while enabled_ holds the wish. Calling
// this again without a change therefore runs nothing. Each flag is set before its hook, so a
// nested call from inside the hook does not run it twice.
void World::refreshComponent(Component& c) {
    if (building() || !c.alive() || !c.owner_) return;
    GameObject& g = *c.owner_;
    if (g.scene() && g.scene()->held()) return;
    // Awake needs an active object but not an enabled component: a disabled one on an active
    // object is awoken and gets no onEnable.
    if (g.activeInHierarchy() && !c.awoken_) {
        c.awoken_ = true;
        // Enlisted before awake, so behaviours stand in the passes in the order their awake calls
        // begin, even when one awake creates others.
        if (auto* b = asBehaviour(c)) enlist(*b);
        c.awake();
        if (!c.alive()) return;
    }
    // Worked out after awake, which may have switched the component or its object off.
    const bool should = c.awoken_ && c.enabled_ && g.activeInHierarchy();
    if (should && !c.enabledState_) {
        c.enabledState_ = true;
        c.onEnable();
        // startQueued_ prevents a second entry when a behaviour is disabled and enabled again
        // before its start has run.
        if (auto* b = asBehaviour(c); b && !b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            pendingStart_.emplace_back(b);
        }
    } else if (!should && c.enabledState_) {
        c.enabledState_ = false;
        c.onDisable();
        // A routine ends when its object is switched off; disabling the behaviour alone keeps it.
        if (auto* b = asBehaviour(c); b && !g.activeInHierarchy()) Scheduler::get().stopRoutines(*b);
    }
}

void World::queueDestroy(GameObject& object, double at) {
    // The flag marks only what is due already; a later destruction leaves it unset. In both cases
    // the object lives on until runDueDestructions.
    if (at <= Clock::get().time) object.destroyQueued_ = true;
    destroys_.push({Ref<GameObject>(&object), {}, at, destroySequence_++});
}

void World::queueDestroy(Component& component, double at) {
    if (at <= Clock::get().time) component.destroyQueued_ = true;
    destroys_.push({{}, Ref<Component>(&component), at, destroySequence_++});
}

void World::keepAcrossLoads(GameObject& object) {
    if (object.parent_) {
        Log::warning("Only root objects can be kept across scene loads: " + object.path() + ".");
        return;
    }
    Scene* kept = keptScene();
    Scene* from = object.scene_;
    if (from == kept || !from) return;
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [&object](const std::unique_ptr<GameObject>& p) { return p.get() == &object; });
    if (it == roots.end()) return;
    // Ownership is moved out before the erase, which would otherwise delete the object. No hooks
    // run, as the object only changes scene.
    std::unique_ptr<GameObject> moved = std::move(*it);
    roots.erase(it);
    object.setSceneRecursive(kept);
    kept->roots_.push_back(std::move(moved));
    object.takeLastPlace();
    hierarchyReordered();
}

void World::destroyImmediate(GameObject& object) { destroyTree(object, true); }

void World::destroyComponentImmediate(Component& c) {
    if (!c.alive()) return;
    if (c.enabledState_) {
        c.enabledState_ = false;
        c.onDisable();
    }
    // A component that was never awoken gets no onDestroy, so that hook can count on awake having
    // run.
    if (c.awoken_) c.onDestroy();
    if (!c.alive()) return;
    // Handles must read null and the behaviour lists must drop the pointer before the erase below
    // frees the component.
    c.markDead();
    forgetComponent(c);
    GameObject* owner = c.owner_;
    if (!owner) return;
    auto& list = owner->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
}

// Each behaviour stores its index in every list, so removal needs no search. It joins all three
// passes at first; runPass strikes it from those whose hook turns out to be empty.
void World::enlist(Behaviour& b) {
    b.updateSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&b);
    for (int p = 0; p < passCount; ++p) {
        b.passSlots_[p] = static_cast<int>(passes_[p].size());
        passes_[p].push_back(&b);
    }
}

void World::unlist(Behaviour& b, Pass pass) {
    const int slot = b.passSlots_[pass];
    auto& list = passes_[pass];
    if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == &b) {
        // Leaves a hole instead of erasing, because runPass may be walking this list by index.
        list[slot] = nullptr;
        passDirty_[pass] = true;
    }
    b.passSlots_[pass] = -1;
}

void World::forgetComponent(Component& c) {
    if (auto* b = asBehaviour(c)) {
        if (b->updateSlot_ >= 0 && b->updateSlot_ < static_cast<int>(behaviours_.size()) &&
            behaviours_[b->updateSlot_] == b) {
            behaviours_[b->updateSlot_] = nullptr;
            ++behaviourHoles_;
        }
        b->updateSlot_ = -1;
        for (int p = 0; p < passCount; ++p) unlist(*b, static_cast<Pass>(p));
        Scheduler::get().cancel(*b);
        Scheduler::get().stopRoutines(*b);
    }
}

void World::destroyTree(GameObject& object, bool runHooks) {
    if (!object.alive()) return;
    Ref<GameObject> self(&object);
    if (runHooks) {
        std::vector<Ref<Component>> comps;
        collectComponents(object, comps);
        // All disable hooks in the tree run before the first destroy hook, so no onDestroy meets a
        // component of this snapshot that still counts as enabled.
        for (auto& r : comps) {
            Component* c = r.get();
            if (c && c->enabledState_) {
                c->enabledState_ = false;
                c->onDisable();
            }
        }
        for (auto& r : comps) {
            Component* c = r.get();
            if (c && c->awoken_) c->onDestroy();
        }
        // A hook may have destroyed the object already.
        if (!self) return;
    }
    // Collected after the hooks, which may have added or removed children.
    std::vector<GameObject*> objects;
    collectObjects(object, objects);
    for (GameObject* g : objects) {
        for (const auto& c : g->components_) {
            c->markDead();
            forgetComponent(*c);
        }
        g->markDead();
        // Watchers are told while the object's memory is still valid; it is released only after
        // the whole tree is marked dead.
        for (System* s : destructionWatchers_) s->objectDestroyed(*g);
    }
    // Release the memory: take the object out of its parent or scene.
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (object.parent_) {
        owner = &object.parent_->children_;
    } else if (object.scene_) {
        owner = &object.scene_->roots_;
    }
    if (owner) {
        auto it = std::find_if(owner->begin(), owner->end(),
                               [&object](const std::unique_ptr<GameObject>& p) { return p.get() == &object; });
        if (it != owner->end()) {
            // The object leaves the list first and dies at the end of this block, so its
            // destructor runs when the list is already in order.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            owner->erase(it);
        }
    }
}

void World::runDueDestructions() {
    // Hooks of destroyed objects may ask for more destruction now; those join the heap and are
    // taken in the same pass.
    const double now = Clock::get().time + 1e-7;
    while (!destroys_.empty() && destroys_.top().at <= now) {
        // Copied before the pop, since hooks may push new entries and move the heap's storage. A
        // target that is already gone reads null and is passed over.
        PendingDestroy d = destroys_.top();
        destroys_.pop();
        if (GameObject* g = d.object.get()) destroyTree(*g, true);
        if (Component* c = d.component.get()) destroyComponentImmediate(*c);
    }
    compact();
}

void World::runPendingStarts() {
    // A start may enable further behaviours, which are started in the next round of the same call.
    // After 64 rounds the rest stay queued for the next call, so an endless chain cannot hang the
    // frame.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared even when the behaviour is now disabled and gets skipped, so that enabling
            // it later queues it again.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->start();
        }
    }
}

void World::runFixedUpdates() { runPass(fixedPass, &Behaviour::fixedUpdate); }
void World::runUpdates() { runPass(updatePass, &Behaviour::update); }
void World::runLateUpdates() { runPass(latePass, &Behaviour::lateUpdate); }

// Behaviours made during the pass wait for the next one; those destroyed or disabled during it are
// skipped from then on.
void World::runPass(Pass pass, void (Behaviour::*hook)()) {
    // Keeps compact from moving slots during the walk. The list may still grow, so it is read by
    // index and only up to its starting length.
    ++iterating_;
    auto& list = passes_[pass];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->enabledState_ || !b->started_) continue;
        // Cleared before each call, or one empty hook would strike the next behaviour off the pass
        // as well.
        emptyHook_ = false;
        (b->*hook)();
        // Only the empty base version sets the flag, and it leaves b as it was.
        if (emptyHook_) unlist(*b, pass);
    }
    emptyHook_ = false;
    --iterating_;
}

std::size_t World::behaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b != nullptr; }));
}

namespace {
// Closes the gaps of a list of behaviours, telling each its new place.
template <class Slot>
void closeGaps(std::vector<Behaviour*>& list, Slot slotOf) {
    // The write position never overtakes the read position, so order is kept in place: [a, null,
    // b] becomes [a, b] and b's slot goes from 2 to 1.
    std::size_t w = 0;
    for (Behaviour* b : list) {
        if (!b) continue;
        slotOf(*b) = static_cast<int>(w);
        list[w++] = b;
    }
    list.resize(w);
}
} // namespace

void World::compact() {
    if (iterating_ > 0) return;
    // No pass walks the full list, so its holes may wait until they are half of it.
    if (behaviourHoles_ > 0 && 2 * behaviourHoles_ >= behaviours_.size()) {
        closeGaps(behaviours_, [](Behaviour& b) -> int& { return b.updateSlot_; });
        behaviourHoles_ = 0;
    }
    for (int p = 0; p < passCount; ++p) {
        if (passDirty_[p]) closeGaps(passes_[p], [p](Behaviour& b) -> int& { return b.passSlots_[p]; });
        passDirty_[p] = false;
    }
}

void World::addSystem(System* s) {
    if (s && std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void World::watchDestruction(System* s) {
    if (s && std::find(destructionWatchers_.begin(), destructionWatchers_.end(), s) == destructionWatchers_.end())
        destructionWatchers_.push_back(s);
}

void World::removeSystem(System* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

void World::reset() {
    // Objects go while their scene still exists, because destroyTree takes each root out of the
    // scene's own list.
    while (!scenes_.empty()) {
        Scene* s = scenes_.back().get();
        while (!s->roots_.empty()) destroyTree(*s->roots_.back(), false);
        scenes_.pop_back();
    }
    ++launches_;
    active_ = nullptr;
    kept_ = nullptr;
    buildStack_.clear();
    builtObjects_.clear();
    behaviours_.clear();
    for (auto& list : passes_) list.clear();
    passDirty_.fill(false);
    emptyHook_ = false;
    pendingStart_.clear();
    destroys_ = {};
    behaviourHoles_ = 0;
    Scheduler::get().clear();
    Clock::get().reset();
    ClassFields::resetAll();
    Random::seed(0);
    Log::clear();
    Log::setFrame(0);
    // Comes last, so systems find the world empty and the clock, random generator and log already
    // reset. They stay registered for the next launch.
    for (System* s : systems_) s->onReset();
}

} // namespace rw
