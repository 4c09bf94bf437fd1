// The six traffic sets: rows of wrecks laid out across the road from content/tuning/TrafficTuning.h.
// A wreck is a solid body tagged "EnemyCars" (a crash ends the run) inside a slightly larger trigger
// tagged "Damagecars" (a scrape shakes the camera).
#include "content/gameplay/GamePlay.h"
#include "content/tuning/RoadTuning.h"
#include "content/tuning/TrafficTuning.h"
#include "content/visuals/Dress.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

#include <string>

namespace content {
namespace {

using namespace tuning;

// The row carries the z, so the wreck itself is placed at z = 0 with its origin on the road
// surface. The lane must be a valid index into kLaneX, which the caller's loop ensures.
void buildWreck(rw::GameObject& row, const WreckSpec& w, int lane, int number) {
    rw::GameObject* wreck = rw::GameObject::create("Wreck_" + std::to_string(number), &row);
    wreck->transform().setLocalPosition(glm::vec3(kLaneX[static_cast<std::size_t>(lane)], kRoadTop, 0.f));
    wreck->setTag("Damagecars");
    auto* zone = wreck->addComponent<rw::BoxCollider>();
    zone->setIsTrigger(true);
    zone->setCenter(glm::vec3(0.f, w.height * 0.5f, 0.f));
    // The margin is added on both sides of each axis, so a width of 2 with a margin of 0.3 gives a
    // 2.6 wide zone around the solid body.
    zone->setSize(glm::vec3(w.width, w.height, w.length) + glm::vec3(2.f * kDamageMargin));

    rw::GameObject* body = rw::GameObject::create(w.name, wreck);
    body->setTag("EnemyCars");
    auto* solid = body->addComponent<rw::BoxCollider>();
    solid->setCenter(glm::vec3(0.f, w.height * 0.5f, 0.f));
    solid->setSize(glm::vec3(w.width, w.height, w.length));
    visuals::dressWreck(*body, w.name, {w.width, w.height, w.length}, number);
}

void buildTrafficTemplate(rw::GameObject& root, const TrafficTemplateSpec& t) {
    int number = 0;
    for (int r = 0; r < t.rowCount; ++r) {
        const RowSpec& row = t.rows[static_cast<std::size_t>(r)];
        rw::GameObject* rowObject = rw::GameObject::create("Row" + std::to_string(r), &root);
        rowObject->transform().setLocalPosition(glm::vec3(0.f, 0.f, row.z));
        for (int lane = 0; lane < static_cast<int>(kLaneX.size()); ++lane) {
            // Bit k of the mask fills lane k: a mask of 5, binary 101, fills lanes 0 and 2 and
            // leaves lane 1 open. The number goes up just for filled lanes, so wreck names run on
            // without gaps from row to row.
            if (row.lanes & (1u << lane)) buildWreck(*rowObject, t.wreck, lane, number++);
        }
    }
}

} // namespace

// Sets are numbered from 0; a number outside the table gives an empty list.
std::vector<rw::Template> trafficSet(int n) {
    std::vector<rw::Template> list;
    if (n < 0 || n >= static_cast<int>(kTrafficSets.size())) return list;
    // The loop variable must stay a reference, because the recipe captures it by reference and
    // runs later; a copy would be gone by then.
    for (const TrafficTemplateSpec& t : kTrafficSets[static_cast<std::size_t>(n)].templates)
        list.emplace_back(t.name, [&t](rw::GameObject& root) { buildTrafficTemplate(root, t); });
    return list;
}

} // namespace content
