/*
 * Keeps the build list and turns load requests into scene changes. A synchronous request only
 * records an index, which applyPendingLoad later picks up; an asynchronous one joins a queue that
 * advanceAsync works through over several calls. Both paths, and loadNow, end in the same two
 * steps: buildScene makes a held scene, then activate unloads the others and wakes it. The
 * requests and the list live in one function-local static.
 */
#include "platform/scenes/SceneManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scenes/Scene.h"
#include "platform/time/Time.h"

namespace rw {

namespace {
struct State {
    std::vector<SceneDef> list;
    // Build index of the requested synchronous load, -1 for none. There is one slot, so of two
    // requests before the next applyPendingLoad the later wins.
    int pending = -1;
    std::vector<std::shared_ptr<AsyncLoad>> async;
};
State& state() {
    static State s;
    return s;
}

bool validIndex(int i) { return i >= 0 && i < static_cast<int>(state().list.size()); }

// Builds the scene with every hook held; the caller decides when its objects wake.
Scene* buildScene(int index) {
    World& w = World::get();
    const SceneDef& def = state().list[static_cast<std::size_t>(index)];
    Scene* s = w.createScene(def.name, index);
    s->setHeld(true);
    w.beginBuild(s);
    if (def.build) def.build(*s);
    w.endBuild();
    return s;
}

void unloadAllBut(Scene* keep) {
    World& w = World::get();
    for (Scene* s : w.loadedScenes()) {
        // Held scenes are spared, so an asynchronous load already staged survives another scene's
        // activation.
        if (s == keep || s == w.keptSceneIfAny() || s->held()) continue;
        w.unloadScene(s);
    }
}

void activate(Scene* s) {
    World& w = World::get();
    unloadAllBut(s);
    w.setActiveScene(s);
    Clock::get().levelLoadTime = Clock::get().time;
    s->setHeld(false);
    // The roots are gathered as Refs first, so the loop does not walk the scene's own list while
    // refresh runs; a Ref that has become null is skipped.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : s->roots()) roots.emplace_back(r.get());
    for (auto& r : roots) {
        if (GameObject* g = r.get()) w.refresh(*g);
    }
}
} // namespace

void SceneManager::setBuildList(std::vector<SceneDef> list) { state().list = std::move(list); }
const std::vector<SceneDef>& SceneManager::buildList() { return state().list; }

// The first matching entry wins, and each entry's aliases are tried before the next entry's name:
// an alias in entry 0 hides the same name in entry 1.
int SceneManager::indexOf(const std::string& name) {
    const auto& list = state().list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int>(i);
        for (const auto& a : list[i].aliases) {
            if (a == name) return static_cast<int>(i);
        }
    }
    return -1;
}

bool SceneManager::loadScene(const std::string& name) {
    const int i = indexOf(name);
    if (i < 0) {
        Log::error("Scene '" + name + "' is not in the build list.");
        return false;
    }
    return loadScene(i);
}

bool SceneManager::loadScene(int buildIndex) {
    if (!validIndex(buildIndex)) {
        Log::error("Scene index " + std::to_string(buildIndex) + " is not in the build list.");
        return false;
    }
    state().pending = buildIndex;
    return true;
}

void SceneManager::reloadScene() {
    if (Scene* s = World::get().activeScene(); s && s->buildIndex() >= 0) loadScene(s->buildIndex());
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    const int i = indexOf(name);
    if (i < 0) {
        Log::error("Scene '" + name + "' is not in the build list.");
        return nullptr;
    }
    return loadSceneAsync(i);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    if (!validIndex(buildIndex)) {
        Log::error("Scene index " + std::to_string(buildIndex) + " is not in the build list.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncLoad>();
    op->index_ = buildIndex;
    state().async.push_back(op);
    return op;
}

bool SceneManager::loadNow(int buildIndex) {
    if (!validIndex(buildIndex)) return false;
    // Drops a synchronous request still waiting, which would otherwise replace this scene later;
    // queued asynchronous loads stay.
    state().pending = -1;
    World& w = World::get();
    w.runDueDestructions();
    unloadAllBut(nullptr);
    activate(buildScene(buildIndex));
    return true;
}

void SceneManager::advanceAsync() {
    auto& ops = state().async;
    if (ops.empty()) return;
    // One load at a time, in the order asked for, like the host engines.
    auto op = ops.front();
    if (!op->staged_) {
        op->staged_ = buildScene(op->index_);
        op->progress_ = 0.9f;
        // Activation waits for a later call even when already allowed, so progress can be seen at
        // 0.9.
        return;
    }
    // A load held here also holds up those queued behind it.
    if (!op->allowSceneActivation) return;
    activate(op->staged_);
    op->staged_ = nullptr;
    op->progress_ = 1.f;
    op->done_ = true;
    ops.erase(ops.begin());
}

void SceneManager::applyPendingLoad() {
    const int i = state().pending;
    if (i < 0) return;
    // Cleared before the scene wakes, so a load requested during activation is kept for the next
    // call.
    state().pending = -1;
    unloadAllBut(nullptr);
    activate(buildScene(i));
}

bool SceneManager::hasPendingLoad() { return state().pending >= 0 || !state().async.empty(); }

void SceneManager::reset() {
    state().pending = -1;
    state().async.clear();
    state().list.clear();
}

} // namespace rw
