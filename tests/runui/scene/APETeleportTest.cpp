/*
 * Checks where a teleport pad sends a collider. Each pad collects the tagged pads when it starts,
 * so the tests place their pads, run a frame, and then call onTriggerEnter directly instead of
 * moving anything through physics. The traveller's final position shows which pads were used.
 */
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "runui/scene/APETeleport.h"

namespace rw::test {
namespace {

class Teleport : public EngineTest {
protected:
    // The tag is what lets other pads find this one. With the default targetID of -1 it can
    // receive but sends nothing on.
    static APETeleport* pad(const std::string& name, const glm::vec3& at, int teleportID, int targetID = -1) {
        GameObject* g = GameObject::create(name);
        g->setTag("TeleportObj");
        g->transform().setPosition(at);
        auto* t = g->addComponent<APETeleport>();
        t->teleportID = teleportID;
        t->targetID = targetID;
        return t;
    }
    static BoxCollider* traveller() {
        GameObject* g = GameObject::create("Traveller");
        g->transform().setPosition(glm::vec3(1.f, 1.f, 1.f));
        return g->addComponent<BoxCollider>();
    }
};

TEST_F(Teleport, SendsWhatEntersAboveEveryPadOfItsTarget) {
    APETeleport* from = pad("From", glm::vec3(0.f), 1, 3);
    pad("Wrong", glm::vec3(50.f, 0.f, 0.f), 4);
    pad("First", glm::vec3(10.f, 0.f, 0.f), 3);
    pad("Last", glm::vec3(20.f, 5.f, 0.f), 3);
    GameObject* hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    hidden->setTag("TeleportObj");
    hidden->transform().setPosition(glm::vec3(99.f));
    hidden->addComponent<APETeleport>()->teleportID = 3;
    frames(1);
    // Inactive teleports are not found when it starts.
    EXPECT_EQ(from->all_teleports.size(), 4u);
    // Active from here on, but the list was made at the start. A fresh search could have sent the
    // traveller to (99, 101, 99), as arrivals land 2 above the pad.
    hidden->setActive(true);

    BoxCollider* who = traveller();
    from->onTriggerEnter(*who);
    // Every match in turn: the last one found is where it ends up.
    EXPECT_EQ(who->gameObject().transform().position(), glm::vec3(20.f, 7.f, 0.f));
}

TEST_F(Teleport, ANegativeTargetOrNoMatchSendsNowhere) {
    APETeleport* nowhere = pad("Nowhere", glm::vec3(0.f), 1);
    APETeleport* unmatched = pad("Unmatched", glm::vec3(0.f), 2, 8);
    // Has the ID that Unmatched wants but no tag, so it is not collected.
    GameObject* untagged = GameObject::create("Untagged");
    untagged->addComponent<APETeleport>()->teleportID = 8;
    frames(1);
    BoxCollider* who = traveller();
    nowhere->onTriggerEnter(*who);
    unmatched->onTriggerEnter(*who);
    EXPECT_EQ(who->gameObject().transform().position(), glm::vec3(1.f));
    // A pad destroyed since it was collected is skipped.
    APETeleport* target = pad("Target", glm::vec3(5.f), 9);
    APETeleport* sender = pad("Sender", glm::vec3(0.f), 1, 9);
    // Lets the sender start and collect the target while it still exists; the frame after destroy
    // then completes the removal, leaving a dead entry in the list.
    frames(1);
    destroy(&target->gameObject());
    frames(1);
    sender->onTriggerEnter(*who);
    EXPECT_EQ(who->gameObject().transform().position(), glm::vec3(1.f));
}

} // namespace
} // namespace rw::test
