#pragma once
// The world: loaded scenes, the lifecycle of every component and the frame loop's object passes.
// One world per process; reset() gives a fresh launch.
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace rw {

class Behaviour;
class Component;
class GameObject;
class Scene;

// A service the frame loop drives (input, physics, sound, drawing, the settings store). Each
// overrides the steps it takes part in.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void render() {}
    virtual void endFrame() {}
    virtual void onReset() {}
    // An object is going away (its hooks, if any, have run); handles to it read null already.
    // Only for systems that asked with World::watchDestruction.
    virtual void objectDestroyed(GameObject& /*object*/) {}
};

class World {
public:
    static World& get();

    // Scenes. The active scene receives new objects; the kept scene holds objects kept across loads.
    Scene* activeScene() const { return active_; }
    Scene* keptScene();
    Scene* keptSceneIfAny() const { return kept_; }
    std::vector<Scene*> loadedScenes() const;
    Scene* createScene(const std::string& name, int buildIndex);
    void setActiveScene(Scene* s) { active_ = s; }
    // Destroys a scene and its objects, with disable and destroy hooks.
    void unloadScene(Scene* s);
    // Where a scene stands among the scenes, loaded and held: earlier made, smaller.
    std::size_t sceneOrder(const Scene* s) const;
    // Changes whenever existing objects change their order in a walk from the roots (a new
    // parent, a new sibling index, a move to the kept scene). New and destroyed objects leave the
    // order of the others as it was, so they do not change it.
    std::uint64_t hierarchyOrderVersion() const { return hierarchyOrderVersion_; }
    void hierarchyReordered() { ++hierarchyOrderVersion_; }

    // While > 0, new objects and components get no hooks yet (a recipe or scene is being built).
    void beginBuild(Scene* target);
    void endBuild();
    Scene* buildTarget() const;
    bool building() const { return !buildStack_.empty(); }

    // Brings every component of the subtree to the state its flags ask for, running created,
    // enabled and disabled hooks as needed.
    void refresh(GameObject& root);
    void refreshComponent(Component& c);
    void componentAdded(Component& c);

    void queueDestroy(GameObject& object, double atScaledTime);
    void queueDestroy(Component& component, double atScaledTime);
    void destroyImmediate(GameObject& object);
    // Moves a root object to the scene of objects kept across loads.
    void keepAcrossLoads(GameObject& object);
    void destroyComponentImmediate(Component& component);
    // Runs the destructions that are due; true when any ran.
    void runDueDestructions();

    // The frame loop's behaviour passes.
    void runPendingStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    std::size_t behaviourCount() const;
    // Called by the base versions of the frame hooks: the behaviour just called has none.
    void hookIsEmpty() { emptyHook_ = true; }

    void addSystem(System* s);
    void removeSystem(System* s);
    const std::vector<System*>& systems() const { return systems_; }
    // Tells s of every object destroyed from now on, whether or not s takes part in the frame.
    void watchDestruction(System* s);

    // A fresh launch: every scene, object, scheduled call and class-wide field goes, without hooks.
    void reset();
    // Counts fresh launches, for engine parts that keep lists of components outside the systems.
    std::uint64_t launches() const { return launches_; }

private:
    friend class GameObject;
    void objectCreated(GameObject& g);
    void destroyTree(GameObject& object, bool runHooks);
    void forgetComponent(Component& c);
    void setComponentState(Component& c, bool wantEnabled, bool objectActive);
    void compact();
    // The three frame passes, each over the behaviours whose class may have that hook.
    enum Pass { fixedPass, updatePass, latePass, passCount };
    void runPass(Pass pass, void (Behaviour::*hook)());
    void enlist(Behaviour& b);
    void unlist(Behaviour& b, Pass pass);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* kept_ = nullptr;
    std::vector<Scene*> buildStack_;
    std::vector<Ref<GameObject>> builtObjects_;
    std::vector<Behaviour*> behaviours_; // in the order they were created; null slots are compacted
    // Per pass, the same order less those found to have no such hook: a pass over a few hundred
    // behaviours of which a dozen have an update would otherwise touch every one each frame.
    std::array<std::vector<Behaviour*>, passCount> passes_;
    std::array<bool, passCount> passDirty_{};
    bool emptyHook_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
        long sequence; // keeps destructions due at the same moment in the order they were asked for
        bool operator>(const PendingDestroy& o) const { return at != o.at ? at > o.at : sequence > o.sequence; }
    };
    // A min-heap on due time: the end of a frame looks only at what is due, however many clones
    // wait for their delayed destruction.
    std::priority_queue<PendingDestroy, std::vector<PendingDestroy>, std::greater<PendingDestroy>> destroys_;
    long destroySequence_ = 0;
    std::vector<System*> systems_;
    std::vector<System*> destructionWatchers_;
    std::size_t behaviourHoles_ = 0;
    int iterating_ = 0;
    std::uint64_t hierarchyOrderVersion_ = 0;
    std::uint64_t launches_ = 0;
};

} // namespace rw
