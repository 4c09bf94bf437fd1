#pragma once
// The looks of the run's templates, added to the objects their recipes already lay out: a recipe
// builds the parts and colliders, then one call here gives them meshes, lights and effects. None of
// these touch colliders, tags or behaviours, so they change how a run looks, never how it plays.
#include "content/visuals/Palette.h"

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <string>

namespace rw {
class MeshRenderer;
class GameObject;
}

namespace content::visuals {

// A plain lit surface in one colour, glowing by `emission`: stages, floors, stands.
rw::MeshRenderer* solid(rw::GameObject* object, const rw::MeshRef& mesh, glm::vec4 colour, glm::vec3 emission = glm::vec3(0.f));
// The run camera's smoothing effect (switched off by AntiAliasDisable where a scene asks).
void dressCamera(rw::GameObject& camera);
// A player vehicle: the body mesh on its "Body" child (size = width, height, length), tyres on its
// "Wheel_*" children, nitrous flames on its "NitroFlame_*" children, head and tail lights.
void dressVehicle(rw::GameObject& root, int index, glm::vec3 size, float wheelRadius);
// A traffic wreck's solid body (base at its origin); the wreck kind is the traffic tuning's name
// ("Sedan", "Pickup", "Van", "Bus", "Taxi", "Tractor"). `number` varies paint and damage.
void dressWreck(rw::GameObject& body, const std::string& kind, glm::vec3 size, int number);
// A zombie standing at its origin, facing +z: a shambling figure, the walker a little slower-looking.
void dressZombie(rw::GameObject& root, bool walker);
// The explosion's "Fireball" and "Smoke" children; the hit sparks on their own root.
void dressExplosion(rw::GameObject& root);
void dressSparks(rw::GameObject& root);
void dressBlood(rw::GameObject& root);
// One road piece: asphalt with lane markings from its origin along +z for `length` (drawn twice as
// long, so the road ahead never ends inside the fog), kerbs and a verge either side.
void dressRoadPiece(rw::GameObject& piece, float length, float halfWidth, float top);
// A roadside prop standing at the object's origin; variant picks one of a few shapes and colours.
void dressProp(rw::GameObject& object, PropKind kind, int variant, bool night);
// The run's generic roadside props, told apart by the size their recipe gives them (tall, thin or
// low), in the look of the stored location.
void dressGenericProp(rw::GameObject& root, glm::vec3 size);

} // namespace content::visuals
