/*
 * Checks cached world poses and their version numbers against a plain recomputation. FromRoot
 * walks up the parents on each call and keeps nothing, so it serves as the reference for what
 * Transform returns. The first test makes random edits and compares the whole tree after each one;
 * the second follows version numbers through a small hierarchy with known moves. Comparisons with
 * the reference are made on raw bits, so its arithmetic has to stay in step with the engine's,
 * down to the order of operations.
 */
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace rw::test {
namespace {

using Transforms = EngineTest;

// World values worked out from the root on every call, as the engine did before it kept them.
struct FromRoot {
    // Recurses to the root, putting the parent's matrix on the left so that a point goes through
    // the local pose first. Regrouping these products could change the last bits, since float
    // multiplication is not associative, and the bitwise comparison would then fail.
    static glm::mat4 matrix(const Transform& t) {
        glm::mat4 m = glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.f), t.localScale());
        if (const Transform* p = t.parent()) m = matrix(*p) * m;
        return m;
    }
    static glm::vec3 position(const Transform& t) {
        const Transform* p = t.parent();
        return p ? glm::vec3(matrix(*p) * glm::vec4(t.localPosition(), 1.f)) : t.localPosition();
    }
    static glm::quat rotation(const Transform& t) {
        const Transform* p = t.parent();
        // Normalised once per level on the way down from the root; normalising just the final
        // product could round differently.
        return p ? glm::normalize(rotation(*p) * t.localRotation()) : t.localRotation();
    }
    static glm::vec3 scale(const Transform& t) {
        const Transform* p = t.parent();
        // Multiplies scales per component and leaves rotation out, so under a rotated, unevenly
        // scaled parent it is an approximation of what the matrix does.
        return p ? scale(*p) * t.localScale() : t.localScale();
    }
};

template <class T>
bool sameBits(const T& a, const T& b) {
    // Stricter than ==, which takes 0 and -0 as equal and a NaN as different from itself. It suits
    // types without padding, whose bytes are all value.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Random edits on a small tree, read back in between in random order: every world value must be the
// one worked out from scratch, bit for bit, and a version must move exactly when that value moved.
TEST_F(Transforms, KeptWorldValuesMatchWorkingThemOutFromTheRoot) {
    std::vector<GameObject*> all{GameObject::create("root")};
    // Parent (i - 1) / 2 makes a binary tree: n1 and n2 hang under the root, n3 and n4 under n1,
    // and n11 under n5.
    for (int i = 1; i < 12; ++i) all.push_back(GameObject::create("n" + std::to_string(i), all[(i - 1) / 2]));
    // A fixed seed repeats the same edits on every run, so a failing step number can be
    // reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> v(-3.f, 3.f);
    std::vector<std::uint64_t> versions(all.size());
    std::vector<glm::mat4> matrices(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        versions[i] = all[i]->transform().worldVersion();
        matrices[i] = all[i]->transform().localToWorld();
    }
    for (int step = 0; step < 400; ++step) {
        Transform& t = all[rng() % all.size()]->transform();
        switch (rng() % 8) {
        case 0: t.setLocalPosition({v(rng), v(rng), v(rng)}); break;
        case 1: t.setLocalRotation(eulerToQuat({v(rng) * 30, v(rng) * 30, v(rng) * 30})); break;
        // v / 4 stays within 0.75 of zero, which keeps the scale between 0.25 and 1.75: uneven,
        // but never zero or mirrored.
        case 2: t.setLocalScale({1.f + v(rng) / 4, 1.f, 1.f - v(rng) / 4}); break;
        case 3: t.setPosition({v(rng), v(rng), v(rng)}); break;
        case 4: t.rotate({0, v(rng) * 10, 0}, rng() % 2 ? Space::Self : Space::World); break;
        case 5: t.setLocalPosition(t.localPosition()); break; // the same value again
        case 6: {
            GameObject* to = all[rng() % all.size()];
            // Parenting t to something below itself would close a loop, and the recursion in
            // FromRoot would never reach a root.
            if (!to->transform().isChildOf(t)) t.setParent(&to->transform(), rng() % 2 == 0);
            break;
        }
        default: t.setParent(nullptr); break;
        }
        for (std::size_t k = 0; k < all.size(); ++k) {
            // 5 shares no factor with 12, so the stride visits every object once per step, and
            // step shifts the start. Step 0 reads 0, 5, 10, 3 and so on, which mixes reads of
            // children before and after their parents.
            const std::size_t i = (k * 5 + static_cast<std::size_t>(step)) % all.size();
            const Transform& r = all[i]->transform();
            const glm::mat4 m = r.localToWorld();
            ASSERT_TRUE(sameBits(m, FromRoot::matrix(r))) << "step " << step << " object " << i;
            ASSERT_TRUE(sameBits(r.position(), FromRoot::position(r))) << "step " << step << " object " << i;
            ASSERT_TRUE(sameBits(r.rotation(), FromRoot::rotation(r))) << "step " << step << " object " << i;
            ASSERT_TRUE(sameBits(r.lossyScale(), FromRoot::scale(r))) << "step " << step << " object " << i;
            const std::uint64_t now = r.worldVersion();
            // Compares with the values stored on the previous step. An edit that leaves the bits
            // equal, such as writing the same position again, skips the assertion.
            if (!sameBits(m, matrices[i])) {
                ASSERT_NE(now, versions[i]) << "moved without a new version";
            }
            versions[i] = now;
            matrices[i] = m;
        }
    }
}

TEST_F(Transforms, WorldVersionMovesWithOwnAncestorsAndNewParentsOnly) {
    GameObject* car = GameObject::create("car");
    GameObject* wheel = GameObject::create("wheel", car);
    GameObject* nut = GameObject::create("nut", wheel);
    GameObject* other = GameObject::create("other");
    other->transform().setLocalPosition({5, 0, 0});
    auto version = [](GameObject* g) { return g->transform().worldVersion(); };

    const std::uint64_t carV = version(car), wheelV = version(wheel), nutV = version(nut), otherV = version(other);
    EXPECT_EQ(version(nut), nutV) << "reading changes nothing";
    car->transform().setLocalPosition(car->transform().localPosition());
    car->transform().setRotation(car->transform().rotation());
    EXPECT_EQ(version(nut), nutV) << "writing the value held changes nothing";

    wheel->transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(version(car), carV) << "a child's move leaves its parent";
    EXPECT_NE(version(wheel), wheelV);
    EXPECT_NE(version(nut), nutV) << "and reaches everything below";
    EXPECT_EQ(version(other), otherV) << "but not an unrelated object";

    const std::uint64_t nutBefore = version(nut);
    car->transform().setLocalRotation(eulerToQuat({0, 90, 0}));
    car->transform().setLocalPosition({0, 0, 2}); // two changes between reads still read as one new number
    EXPECT_NE(version(nut), nutBefore);

    const std::uint64_t beforeMove = version(nut);
    // false keeps the local pose, so nut, with no offset of its own, lands exactly on other at (5,
    // 0, 0).
    nut->transform().setParent(&other->transform(), false);
    EXPECT_NE(version(nut), beforeMove) << "a new parent is a new world pose";
    EXPECT_EQ(nut->transform().position(), glm::vec3(5, 0, 0));

    // Numbers are never handed out twice, so a stored one never matches a transform made later.
    const std::uint64_t last = version(nut);
    destroy(nut);
    frames(1);
    // Greater, not merely different: numbers have to rise across transforms, which a counter
    // starting afresh in each of them would not give.
    EXPECT_GT(version(GameObject::create("late")), last);
}

} // namespace
} // namespace rw::test
