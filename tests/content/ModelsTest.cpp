/*
 * Checks the models built for display against the ones played with, and the guns for shape and
 * placing. A model is reduced to a set of part paths and mesh pointers, so two models are equal
 * only when they draw the very same mesh objects at the same parts. Sizes and positions come from
 * gathering a subtree's drawables and taking their common bounds. Models are built under a stand
 * object, which lets the tests see that they follow their parent.
 */
#include "content/gameplay/GamePlay.h"
#include "content/visuals/Models.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SoftwareRaster.h"

#include "EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace content::visuals {
namespace {

class Models : public rw::test::EngineTest {};

// Gives null when the root has no part of that name, so callers check the result before they use
// it, or use a name already checked.
rw::GameObject* partNamed(rw::GameObject& root, const std::string& name) {
    rw::Transform* t = root.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// The meshes a subtree draws at rest, named by their object's path below root (the nitrous flames
// show only while boosting).
std::set<std::pair<std::string, const rw::Mesh*>> meshesOf(rw::GameObject& root) {
    // Meshes are compared by address, not by content: a copy with equal vertices would count as a
    // different mesh.
    std::set<std::pair<std::string, const rw::Mesh*>> out;
    for (const rw::MeshRenderer* r : root.getComponentsInChildren<rw::MeshRenderer>(true)) {
        std::string path;
        // Climbs from the renderer to the root, putting each name in front, so a wheel directly
        // under the root gives "/Wheel_FL" and a renderer on the root itself gives an empty path.
        // The root's own name is left out, so models with differently named roots can still be
        // equal. The root must be an ancestor of the renderer, or the climb would run past the
        // top.
        for (const rw::GameObject* g = &r->gameObject(); g != &root; g = g->parentObject()) path = "/" + g->name() + path;
        // rfind from position 0 tests only the start of the path, so this drops flames directly
        // under the root and whatever hangs below them.
        if (path.rfind("/NitroFlame", 0) != 0) out.emplace(path, r->mesh.get());
    }
    return out;
}

TEST_F(Models, VehicleModelDrawsTheRunsOwnMeshesAndNothingElse) {
    const std::vector<rw::Template> run = vehicleTemplates();
    ASSERT_EQ(run.size(), static_cast<std::size_t>(kVehicleModelCount));
    for (int i = 0; i < kVehicleModelCount; ++i) {
        SCOPED_TRACE(i);
        rw::GameObject* stand = rw::GameObject::create("Stand");
        rw::GameObject* model = buildVehicleModel(stand, i);
        // The played vehicle is cloned from the run's template and has no stand, so it needs its
        // own destroy at the end of the round.
        rw::GameObject* played = rw::instantiate(run[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(model && played);
        EXPECT_EQ(model->parentObject(), stand);
        // The very same meshes at the same parts: the showroom shows what the run drives.
        EXPECT_EQ(meshesOf(*model), meshesOf(*played));
        EXPECT_EQ(meshesOf(*model).size(), 7u); // body, lamps, shadow, four wheels
        for (const char* part : {"Body", "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
            rw::GameObject* a = partNamed(*model, part);
            rw::GameObject* b = partNamed(*played, part);
            ASSERT_TRUE(a && b) << part;
            // Laid out alike; only the height differs, since the run's root rides above the road.
            const glm::vec3 d = a->transform().localPosition() - b->transform().localPosition();
            EXPECT_NEAR(d.x, 0.f, 1e-5f) << part;
            EXPECT_NEAR(d.z, 0.f, 1e-5f) << part;
        }
        // The display model must be scenery only: with scripts, colliders, bodies or emitters it
        // would act, collide or fall on its stand.
        EXPECT_TRUE(model->getComponentsInChildren<rw::Behaviour>(true).empty());
        EXPECT_TRUE(model->getComponentsInChildren<rw::Collider>(true).empty());
        EXPECT_TRUE(model->getComponentsInChildren<rw::Rigidbody>(true).empty());
        EXPECT_TRUE(model->getComponentsInChildren<rw::ParticleEmitter>(true).empty());
        // The tyres stand on the stand's origin.
        float lowest = 1e9f;
        // One front left and one rear right wheel cover both axles and both sides, so a model that
        // pitches or rolls into the ground shows up here.
        for (const char* wheel : {"Wheel_FL", "Wheel_RR"}) {
            lowest = std::min(lowest, rw::boundsOf(rw::gatherDrawables(*partNamed(*model, wheel))).min.y);
        }
        EXPECT_NEAR(lowest, 0.f, 0.01f);
        rw::destroy(stand);
        rw::destroy(played);
        // A frame runs so that both destroys are carried out before the next vehicle is built.
        frames(1);
    }
}

TEST_F(Models, GunsAreThreeDistinctModelsAlongTheBarrel) {
    std::set<const rw::Mesh*> meshes;
    for (int i = 0; i < kGunModelCount; ++i) {
        SCOPED_TRACE(i);
        rw::GameObject* stand = rw::GameObject::create("Stand");
        // The stand is kept off the origin, so the centre check below fails for a gun that ignores
        // its parent as well as for one that is off centre.
        stand->transform().setPosition({5.f, 1.f, -2.f});
        rw::GameObject* gun = buildGunModel(stand, i);
        ASSERT_TRUE(gun);
        const std::vector<rw::RasterDrawable> list = rw::gatherDrawables(*gun);
        ASSERT_FALSE(list.empty());
        for (const auto& d : list) meshes.insert(d.mesh.get());
        const rw::Bounds b = rw::boundsOf(list);
        const glm::vec3 size = b.max - b.min;
        // The barrel runs along z. At a length of 1.2 the height has to stay below about 0.67 (1.2
        // / 1.8), and the width below the height, so a gun lying on its side or turned across
        // fails.
        EXPECT_NEAR(size.z, 1.2f, 0.05f);
        EXPECT_GT(size.z, size.y * 1.8f);
        EXPECT_GT(size.y, size.x);
        EXPECT_NEAR(glm::distance(b.centre(), glm::vec3(5.f, 1.f, -2.f)), 0.f, 0.01f);
        EXPECT_TRUE(gun->getComponentsInChildren<rw::Behaviour>(true).empty());
    }
    // The set spans all the guns, so a mesh used by two of them counts once and would bring the
    // total down.
    EXPECT_EQ(meshes.size(), 3u);
}

TEST_F(Models, IndicesOutOfRangeShowTheNearestModelAndLogOnce) {
    rw::GameObject* stand = rw::GameObject::create("Stand");
    const auto last = meshesOf(*buildVehicleModel(stand, kVehicleModelCount - 1));
    const auto first = meshesOf(*buildVehicleModel(stand, 0));
    // Counted after the two valid builds, so that only lines logged from the bad indices on are
    // measured. Four bad indices follow, two for vehicles and two for guns.
    const std::size_t before = rw::Log::lines().size();
    // Too large an index falls back to the last model and a negative one to the first: 42 gives
    // kVehicleModelCount - 1, and -3 gives 0.
    EXPECT_EQ(meshesOf(*buildVehicleModel(stand, 42)), last);
    EXPECT_EQ(meshesOf(*buildVehicleModel(stand, -3)), first);
    EXPECT_EQ(meshesOf(*buildGunModel(stand, 7)), meshesOf(*buildGunModel(stand, kGunModelCount - 1)));
    EXPECT_EQ(meshesOf(*buildGunModel(stand, -1)), meshesOf(*buildGunModel(stand, 0)));
    // One line per kind of model at most, however many bad indices come.
    EXPECT_LE(rw::Log::lines().size() - before, 2u);
}

} // namespace
} // namespace content::visuals
