// The headless run against its physics floor, in the same process so that the ratio is the result.
// BM_HeadlessRun (scripted steering and guns) and BM_AutopilotRun (the built-in driver with its
// zombies, playing again whenever a run ends) each simulate 300 s as the program's headless runner
// does, and record once a simulated second every body, collider and wheel the physics world holds.
// Their floors hand that census to Bullet alone, with nothing of the game around it: the same
// shapes, kinds and poses, kinematic bodies moved along their recorded velocities and dynamic ones
// driven at theirs, riding triggers placed on their bodies, one step of the same fixed step at a
// time. A kinematic body with triggers alone (a bullet) stays out of the broadphase there as in the
// game: each step its triggers ask Bullet's contactTest what they overlap, and one another where their
// bounds meet. Each reports simulated seconds per wall-clock second.
#include "ScriptedSteering.h"
#include "VisibilityFloor.h"
#include "app/Autopilot.h"
#include "content/BuildList.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr double kRunSeconds = 300.0;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStepsPerSample = 50; // one simulated second of fixed steps

// ---- the census ------------------------------------------------------------------------------

struct ShapeRecord {
    rw::ShapeDesc::Kind kind = rw::ShapeDesc::Kind::Box;
    glm::vec3 dims{1.f}; // world units: box full size; sphere radius in x; capsule radius, height
    int axis = 1;
    glm::vec3 position{0.f}; // in the body's frame, or the world for a static collider
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    bool trigger = false;
};

struct BodyRecord {
    long id = 0; // the same body keeps its id from sample to sample
    bool kinematic = false;
    float mass = 1.f;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 velocity{0.f};
    std::vector<ShapeRecord> shapes;
    std::vector<float> wheelRadii;
};

struct Sample {
    std::vector<BodyRecord> bodies;
    std::map<long, ShapeRecord> statics; // by the collider's serial
};

struct Census {
    std::vector<Sample> samples;
    double simulated = 0.0;
    double physics = 0.0;         // wall seconds the physics service's steps took
    double visibility = 0.0;      // and the visibility pass
    double visibilityFloor = 0.0; // and a plain loop doing the pass's work on the same frames
    int kills = 0;        // the run's result when the census was taken, so that a faster run is
    float distance = 0.f; // seen to be the same run
    bool taken = false;
};

ShapeRecord recordShape(const rw::Collider& c, const rw::Transform* frame) {
    const rw::ShapeDesc d = c.shape();
    const rw::Transform& t = c.transform();
    const glm::vec3 s = glm::abs(t.lossyScale());
    ShapeRecord r;
    r.kind = d.kind;
    r.axis = std::clamp(d.axis, 0, 2);
    r.trigger = c.isTrigger();
    const glm::vec3 world = t.transformPoint(d.center);
    r.position = frame ? glm::inverse(frame->rotation()) * (world - frame->position()) : world;
    r.rotation = frame ? glm::inverse(frame->rotation()) * t.rotation() : t.rotation();
    switch (d.kind) {
    case rw::ShapeDesc::Kind::Box: r.dims = glm::max(glm::abs(d.size) * s, glm::vec3(1e-3f)); break;
    case rw::ShapeDesc::Kind::Sphere: r.dims = glm::vec3(std::abs(d.radius) * std::max({s.x, s.y, s.z})); break;
    case rw::ShapeDesc::Kind::Capsule:
        r.dims = glm::vec3(std::abs(d.radius) * std::max(s[(r.axis + 1) % 3], s[(r.axis + 2) % 3]),
                           std::abs(d.height) * s[r.axis], 0.f);
        break;
    }
    return r;
}

// Gives each live body an id of its own; a handle that reads null says its body is gone.
class BodyIds {
public:
    long of(rw::Rigidbody* rb) {
        auto it = ids_.find(rb);
        if (it == ids_.end() || !it->second.first)
            it = ids_.insert_or_assign(rb, Entry{rw::Ref<rw::Rigidbody>(rb), ++last_}).first;
        return it->second.second;
    }

private:
    using Entry = std::pair<rw::Ref<rw::Rigidbody>, long>;
    std::map<rw::Rigidbody*, Entry> ids_;
    long last_ = 0;
};

void visit(rw::GameObject& g, const std::function<void(rw::GameObject&)>& f) {
    f(g);
    for (std::size_t i = 0; i < g.transform().childCount(); ++i) visit(g.transform().child(i)->gameObject(), f);
}

Sample takeSample(BodyIds& ids) {
    Sample sample;
    std::map<rw::Rigidbody*, std::size_t> index;
    const auto bodyRecord = [&](rw::Rigidbody* rb) -> BodyRecord& {
        auto [it, fresh] = index.emplace(rb, sample.bodies.size());
        if (fresh) {
            BodyRecord r;
            r.id = ids.of(rb);
            r.kinematic = rb->isKinematic();
            r.mass = rb->mass();
            r.position = rb->position();
            r.rotation = rb->rotation();
            r.velocity = rb->velocity();
            sample.bodies.push_back(r);
        }
        return sample.bodies[it->second];
    };
    for (rw::Scene* scene : rw::World::get().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            visit(*root, [&](rw::GameObject& g) {
                for (rw::Rigidbody* rb : g.getComponents<rw::Rigidbody>())
                    if (rb->isActiveAndEnabled()) bodyRecord(rb);
                for (rw::Collider* c : g.getComponents<rw::Collider>()) {
                    if (!c->isActiveAndEnabled()) continue;
                    if (rw::Rigidbody* rb = c->attachedRigidbody()) {
                        bodyRecord(rb).shapes.push_back(recordShape(*c, &rb->transform()));
                    } else {
                        sample.statics.emplace(static_cast<long>(c->serial()), recordShape(*c, nullptr));
                    }
                }
                for (rw::WheelCollider* w : g.getComponents<rw::WheelCollider>()) {
                    if (rw::Rigidbody* rb = w->isActiveAndEnabled() ? w->attachedRigidbody() : nullptr)
                        bodyRecord(rb).wheelRadii.push_back(w->radius());
                }
            });
        }
    }
    return sample;
}

// Stands in for the physics service in the frame loop and keeps the time its steps take: the sync of
// transforms in, Bullet's step, the poses out and the enter hooks.
class TimedPhysics final : public rw::System {
public:
    static TimedPhysics& get() {
        static TimedPhysics instance;
        return instance;
    }
    void fixedStep(float dt) override {
        const auto begin = std::chrono::steady_clock::now();
        rw::PhysicsSystem::get().fixedStep(dt);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    void onReset() override { rw::PhysicsSystem::get().onReset(); }
    double seconds = 0.0;
};

// Stands in for the render system: the visibility pass timed, and its floor on the same frame.
bench::TimedDrawStep& timedDrawStep() {
    static bench::TimedDrawStep instance;
    return instance;
}

// Runs `frames` frames of the scene the caller set up, timing only the frames (not what the caller
// does before each), and records the census once a simulated second.
double timedRun(const std::function<void(long)>& beforeFrame, Census& census) {
    BodyIds ids;
    double wall = 0.0;
    const long frames = static_cast<long>(kRunSeconds / kFrame);
    double nextSample = 0.0;
    for (long i = 0; i < frames; ++i) {
        // The scripted hands stand in for a player's and are not the game's work: only the frame is timed.
        beforeFrame(i);
        bench::TimedDrawStep& draw = timedDrawStep();
        draw.timed = draw.floorTimed = draw.extra = 0.0;
        const auto begin = std::chrono::steady_clock::now();
        rw::FrameLoop::step(kFrame);
        // The visibility floor runs inside the frame, after the pass: not the game's time.
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() - draw.extra;
        census.visibility += draw.timed;
        census.visibilityFloor += draw.floorTimed;
        if (rw::Time::time() >= nextSample) {
            census.samples.push_back(takeSample(ids));
            nextSample += kStepsPerSample * static_cast<double>(rw::Time::kFixedStep);
        }
    }
    census.simulated = rw::Time::time();
    census.physics = TimedPhysics::get().seconds;
    if (const Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get()) census.kills = hud->inGameKillsCount;
    if (const playerCarControl* car = playerCarControl::Static.get()) census.distance = car->transform().position().z;
    census.taken = true;
    return wall;
}

void startSystems(bool autopilot) {
    rw::World& w = rw::World::get();
    w.removeSystem(&rw::PhysicsSystem::get()); // the timed stand-in calls it
    w.addSystem(&TimedPhysics::get());
    rw::resetEngine();
    TimedPhysics::get().seconds = 0.0;
    const std::vector<rw::System*> services = {&app::Autopilot::get(),  &rw::InputState::get(),
                                               &rw::UiSystem::get(),    &TimedPhysics::get(),
                                               &rw::SoundLog::system(), &rw::SettingsCommit::get(),
                                               &rw::RenderSystem::get(), &timedDrawStep()};
    for (rw::System* s : services) w.removeSystem(s); // added again in the program's order below
    if (autopilot) w.addSystem(&app::Autopilot::get()); // before the input is sampled, as the program does
    w.addSystem(&rw::InputState::get());
    w.addSystem(&rw::UiSystem::get());
    w.addSystem(&TimedPhysics::get());
    w.addSystem(&rw::SoundLog::system());
    w.addSystem(&rw::SettingsCommit::get());
    w.addSystem(&timedDrawStep());
    rw::Settings::setInt(Keys::location, 0);
    content::installBuildList();
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
}

// Scripted steering; returns the wall time of the run's frames.
double headlessRun(Census& census) {
    startSystems(false);
    const double wall = timedRun(bench::steerAndFire, census);
    rw::resetEngine();
    return wall;
}

double autopilotRun(Census& census, int& runs) {
    startSystems(true);
    app::Autopilot& pilot = app::Autopilot::get();
    pilot.replay = true;
    const double wall = timedRun([](long) {}, census);
    runs = pilot.runsFinished();
    pilot.replay = false;
    rw::resetEngine();
    return wall;
}

Census& headlessCensus() {
    static Census c;
    return c;
}
Census& autopilotCensus() {
    static Census c;
    return c;
}

// ---- the floor: Bullet alone -----------------------------------------------------------------

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btTransform bt(const glm::vec3& p, const glm::quat& q) { return btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(p)); }

std::unique_ptr<btCollisionShape> shapeOf(const ShapeRecord& r) {
    switch (r.kind) {
    case rw::ShapeDesc::Kind::Box: return std::make_unique<btBoxShape>(bt(r.dims * 0.5f));
    case rw::ShapeDesc::Kind::Sphere: return std::make_unique<btSphereShape>(r.dims.x);
    case rw::ShapeDesc::Kind::Capsule: {
        const float cylinder = std::max(0.f, r.dims.y - 2.f * r.dims.x);
        if (r.axis == 0) return std::make_unique<btCapsuleShapeX>(r.dims.x, cylinder);
        if (r.axis == 2) return std::make_unique<btCapsuleShapeZ>(r.dims.x, cylinder);
        return std::make_unique<btCapsuleShape>(r.dims.x, cylinder);
    }
    }
    return nullptr;
}

// The pairs the game lets touch: a trigger needs a body on one side, solids a dynamic body.
enum Role : int { StaticSolid = 0, StaticTrigger = 1, KinematicSolid = 2, DynamicSolid = 3, RidingTrigger = 4 };

bool floorMayTouch(const btCollisionObject* a, const btCollisionObject* b) {
    if (a->getUserPointer() && a->getUserPointer() == b->getUserPointer()) return false; // one body
    const int ra = a->getUserIndex(), rb = b->getUserIndex();
    const auto trigger = [](int r) { return r == StaticTrigger || r == RidingTrigger; };
    const auto body = [](int r) { return r >= KinematicSolid; };
    if (trigger(ra) || trigger(rb)) return body(ra) || body(rb);
    return ra == DynamicSolid || rb == DynamicSolid;
}

struct FloorFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return floorMayTouch(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Counts what a looked-for trigger touches, so that the work is not optimised away.
struct FloorTouches : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    long touches = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return floorMayTouch(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (p.getDistance() <= 0.01f) ++touches;
        return 0;
    }
};

class FloorWorld {
public:
    FloorWorld()
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        world_.setForceUpdateAllAabbs(false);
        world_.setGravity(btVector3(0, -9.81f, 0));
    }
    ~FloorWorld() {
        for (auto& [id, b] : bodies_) drop(b);
        for (auto& [serial, s] : statics_) world_.removeCollisionObject(s.object.get());
    }

    // Brings the world to the sample: new members in, gone ones out, statics moved where they moved.
    void apply(const Sample& sample) {
        for (auto it = statics_.begin(); it != statics_.end();) {
            if (sample.statics.count(it->first)) {
                ++it;
                continue;
            }
            world_.removeCollisionObject(it->second.object.get());
            it = statics_.erase(it);
        }
        for (const auto& [serial, r] : sample.statics) {
            auto it = statics_.find(serial);
            if (it == statics_.end()) {
                addStatic(serial, r);
            } else if (it->second.record.position != r.position || it->second.record.rotation != r.rotation) {
                it->second.object->setWorldTransform(bt(r.position, r.rotation));
                world_.updateSingleAabb(it->second.object.get());
                it->second.record = r;
            }
        }
        std::map<long, const BodyRecord*> wanted;
        for (const BodyRecord& r : sample.bodies) wanted[r.id] = &r;
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            if (wanted.count(it->first)) {
                ++it;
                continue;
            }
            drop(it->second);
            it = bodies_.erase(it);
        }
        for (const BodyRecord& r : sample.bodies) {
            auto it = bodies_.find(r.id);
            if (it == bodies_.end()) it = bodies_.emplace(r.id, makeBody(r)).first;
            it->second.velocity = bt(r.velocity);
        }
    }

    // What the game's scripts do each step, then the step.
    void step(float dt) {
        for (auto& [id, b] : bodies_) {
            if (b.kinematic) {
                btTransform t = b.body->getWorldTransform();
                t.setOrigin(t.getOrigin() + b.velocity * dt);
                b.body->setWorldTransform(t);
            } else {
                b.body->setLinearVelocity(b.velocity);
            }
            for (Trigger& tr : b.triggers) {
                tr.object->setWorldTransform(b.body->getWorldTransform() * tr.local);
                if (!b.lookedFor) world_.updateSingleAabb(tr.object.get());
            }
        }
        lookUpTriggers();
        for (auto& [id, b] : bodies_) {
            if (b.vehicle) b.vehicle->updateVehicle(dt);
        }
        world_.stepSimulation(dt, 0, dt);
    }

    long touches() const { return touches_.touches; }

private:
    struct Static {
        ShapeRecord record;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };
    struct Trigger {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        btTransform local;
    };
    struct Body {
        bool kinematic = false;
        bool lookedFor = false; // kinematic with triggers alone: kept out of the broadphase
        btVector3 velocity{0, 0, 0};
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        std::vector<Trigger> triggers;
        std::unique_ptr<btVehicleRaycaster> raycaster;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };

    void addStatic(long serial, const ShapeRecord& r) {
        Static s{r, shapeOf(r), std::make_unique<btCollisionObject>()};
        s.object->setCollisionShape(s.shape.get());
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        s.object->setUserIndex(r.trigger ? StaticTrigger : StaticSolid);
        s.object->setWorldTransform(bt(r.position, r.rotation));
        s.object->setActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(s.object.get());
        statics_.emplace(serial, std::move(s));
    }

    Body makeBody(const BodyRecord& r) {
        Body b;
        b.kinematic = r.kinematic;
        b.compound = std::make_unique<btCompoundShape>();
        for (const ShapeRecord& s : r.shapes) {
            if (s.trigger) continue;
            b.shapes.push_back(shapeOf(s));
            b.compound->addChildShape(bt(s.position, s.rotation), b.shapes.back().get());
        }
        const float mass = r.kinematic ? 0.f : std::max(r.mass, 1e-4f);
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!r.kinematic && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        b.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, b.compound.get(), inertia));
        b.body->setWorldTransform(bt(r.position, r.rotation));
        b.body->setUserPointer(b.body.get());
        b.body->setUserIndex(r.kinematic ? KinematicSolid : DynamicSolid);
        if (r.kinematic)
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->forceActivationState(DISABLE_DEACTIVATION);
        b.lookedFor = r.kinematic && r.wheelRadii.empty() && b.compound->getNumChildShapes() == 0 &&
                      std::any_of(r.shapes.begin(), r.shapes.end(), [](const ShapeRecord& s) { return s.trigger; });
        if (!b.lookedFor) world_.addRigidBody(b.body.get());
        for (const ShapeRecord& s : r.shapes) {
            if (!s.trigger) continue;
            Trigger t{shapeOf(s), std::make_unique<btCollisionObject>(), bt(s.position, s.rotation)};
            t.object->setCollisionShape(t.shape.get());
            t.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            t.object->setUserPointer(b.body.get());
            t.object->setUserIndex(RidingTrigger);
            t.object->forceActivationState(DISABLE_DEACTIVATION);
            t.object->setWorldTransform(b.body->getWorldTransform() * t.local);
            if (!b.lookedFor) world_.addCollisionObject(t.object.get());
            b.triggers.push_back(std::move(t));
        }
        if (!r.kinematic && !r.wheelRadii.empty()) {
            btRaycastVehicle::btVehicleTuning tuning;
            b.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world_);
            b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
            b.vehicle->setCoordinateSystem(0, 1, 2);
            for (std::size_t i = 0; i < r.wheelRadii.size(); ++i) {
                const float side = i % 2 ? 1.f : -1.f, end = i < 2 ? 1.f : -1.f;
                b.vehicle->addWheel(btVector3(side, 0, end * 1.3f), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                    r.wheelRadii[i], tuning, i < 2);
            }
        }
        return b;
    }

    void drop(Body& b) {
        if (b.lookedFor) return;
        for (Trigger& t : b.triggers) world_.removeCollisionObject(t.object.get());
        world_.removeRigidBody(b.body.get());
    }

    void lookUpTriggers() {
        std::vector<btCollisionObject*> triggers;
        for (auto& [id, b] : bodies_) {
            if (!b.lookedFor) continue;
            for (Trigger& t : b.triggers) triggers.push_back(t.object.get());
        }
        std::vector<std::pair<btVector3, btVector3>> bounds(triggers.size());
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            triggers[i]->getCollisionShape()->getAabb(triggers[i]->getWorldTransform(), bounds[i].first,
                                                      bounds[i].second);
        }
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            touches_.self = triggers[i];
            world_.contactTest(triggers[i], touches_);
            for (std::size_t j = i + 1; j < triggers.size(); ++j) {
                if (TestAabbAgainstAabb2(bounds[i].first, bounds[i].second, bounds[j].first, bounds[j].second) &&
                    floorMayTouch(triggers[i], triggers[j]))
                    world_.contactPairTest(triggers[i], triggers[j], touches_);
            }
        }
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    FloorFilter filter_;
    FloorTouches touches_;
    std::map<long, Static> statics_;
    std::map<long, Body> bodies_;
};

// Steps Bullet through the census, a sample a simulated second; returns the wall time.
double floorRun(const Census& census) {
    const float dt = rw::Time::kFixedStep;
    const auto begin = std::chrono::steady_clock::now();
    FloorWorld world;
    for (const Sample& s : census.samples) {
        world.apply(s);
        for (int i = 0; i < kStepsPerSample; ++i) world.step(dt);
    }
    benchmark::DoNotOptimize(world.touches());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// ---- the benchmarks --------------------------------------------------------------------------

void report(benchmark::State& state, double simulated, double wall) {
    state.counters["sim_s_per_wall_s"] = simulated / std::max(wall, 1e-9);
}

void censusCounters(benchmark::State& state, const Census& census) {
    double bodies = 0, statics = 0, shapes = 0;
    for (const Sample& s : census.samples) {
        bodies += static_cast<double>(s.bodies.size());
        statics += static_cast<double>(s.statics.size());
        for (const BodyRecord& b : s.bodies) shapes += static_cast<double>(b.shapes.size());
    }
    const double n = std::max<double>(1.0, static_cast<double>(census.samples.size()));
    state.counters["bodies"] = bodies / n;
    state.counters["body_colliders"] = shapes / n;
    state.counters["static_colliders"] = statics / n;
}

void runFigures(benchmark::State& state, const Census& census, double wall) {
    state.SetIterationTime(wall);
    report(state, census.simulated, wall);
    state.counters["physics_sim_s_per_wall_s"] = census.simulated / std::max(census.physics, 1e-9);
    state.counters["visibility_ms"] = census.visibility * 1e3;
    state.counters["visibility_floor_ms"] = census.visibilityFloor * 1e3;
    state.counters["kills"] = census.kills;
    state.counters["distance"] = census.distance;
    // The process's peak so far: the headless run comes first, so its figure is the game's own.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    censusCounters(state, census);
}

void floorFigures(benchmark::State& state, const Census& census) {
    const double wall = floorRun(census);
    state.SetIterationTime(wall);
    report(state, static_cast<double>(census.samples.size()) * kStepsPerSample * rw::Time::kFixedStep, wall);
    censusCounters(state, census);
}

void BM_HeadlessRun(benchmark::State& state) {
    for (auto _ : state) {
        Census& census = headlessCensus();
        census = {};
        runFigures(state, census, headlessRun(census));
    }
}
BENCHMARK(BM_HeadlessRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_HeadlessRunFloor(benchmark::State& state) {
    Census& census = headlessCensus();
    if (!census.taken) headlessRun(census); // run alone: the census comes from an untimed run
    for (auto _ : state) floorFigures(state, census);
}
BENCHMARK(BM_HeadlessRunFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_AutopilotRun(benchmark::State& state) {
    int runs = 0;
    for (auto _ : state) {
        Census& census = autopilotCensus();
        census = {};
        runFigures(state, census, autopilotRun(census, runs));
    }
    state.counters["runs_finished"] = runs;
}
BENCHMARK(BM_AutopilotRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_AutopilotRunFloor(benchmark::State& state) {
    Census& census = autopilotCensus();
    int runs = 0;
    if (!census.taken) autopilotRun(census, runs);
    for (auto _ : state) floorFigures(state, census);
}
BENCHMARK(BM_AutopilotRunFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
