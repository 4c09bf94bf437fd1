// The road, the camera rig, the effects and the roadside props of the run.
#include "content/gameplay/GamePlay.h"
#include "content/tuning/CameraTuning.h"
#include "content/tuning/EffectTuning.h"
#include "content/tuning/RoadTuning.h"
#include "content/tuning/SpawnerTuning.h"
#include "content/visuals/Dress.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "run/CameraFieldOfViewChange.h"
#include "run/CameraShake.h"
#include "run/Destroy.h"
#include "run/PlayerCamera.h"
#include "run/StopCamerAnimation.h"
#include "run/Waygenerator.h"
#include "runui/scene/curveLightIntensityChange.h"

#include <string>

namespace content {
namespace {

using namespace tuning;

void removeAfter(rw::GameObject& g, float seconds) { g.addComponent<Destroy>()->lifetime = seconds; }

// The recipe inside the template runs later, when an object is made from it, so lifetime is
// captured by value and stays valid after this call returns. The trigger box is centred at half
// its height, which puts its bottom face on the root's origin: a zombie 1.8 high fills 0 to 1.8.
rw::Template standIn(const char* name, float lifetime) {
    return rw::Template(name, [lifetime](rw::GameObject& root) {
        root.setTag("Zombie");
        auto* c = root.addComponent<rw::BoxCollider>();
        c->setIsTrigger(true);
        c->setCenter(glm::vec3(0.f, kZombieHeight * 0.5f, 0.f));
        c->setSize(glm::vec3(kZombieWidth, kZombieHeight, kZombieDepth));
        removeAfter(root, lifetime);
        // The lifetime doubles as the switch between the two looks. The exact float comparison
        // works because walkerStandIn passes this same constant through unchanged; giving
        // kChaserLifetime the same value would dress the chaser as a walker too.
        visuals::dressZombie(root, lifetime == kWalkerLifetime);
    });
}

// The size scales the "Model" child, not the root, so whatever else hangs under the root keeps its
// own scale. The recipe itself adds no collider.
rw::Template prop(const char* name, glm::vec3 size) {
    return rw::Template(name, [size](rw::GameObject& root) {
        rw::GameObject::create("Model", &root)->transform().setLocalScale(size);
        removeAfter(root, kSceneryLifetime);
        visuals::dressGenericProp(root, size);
    });
}

} // namespace

rw::Template explosionTemplate() {
    return rw::Template("Explosion", [](rw::GameObject& root) {
        rw::GameObject::create("Fireball", &root);
        rw::GameObject::create("Smoke", &root)->transform().setLocalPosition(glm::vec3(0.f, 1.5f, 0.f));
        auto* glow = rw::GameObject::create("Glow", &root)->addComponent<rw::Light>();
        glow->type = rw::LightType::Point;
        glow->colour = glm::vec3(1.f, 0.55f, 0.2f);
        glow->intensity = kExplosionLightIntensity;
        glow->range = kExplosionLightRange;
        // The flash: a bright burst that dies away before the explosion is removed.
        auto* flash = glow->gameObject().addComponent<curveLightIntensityChange>();
        // The light holds close to full strength at first, is down to 80% at 0.15 and reaches zero
        // at 0.9. That last key time is repeated in the speed below, so moving it means changing
        // both.
        flash->curve = rw::AnimationCurve({{0.f, kExplosionLightIntensity, 0.f, 0.f},
                                           {0.15f, 0.8f * kExplosionLightIntensity, 0.f, 0.f},
                                           {0.9f, 0.f, 0.f, 0.f}});
        // Dividing by the lifetime stretches the curve to fit it: a 1.8 second explosion gives a
        // speed of 0.5, so curve time 0.9 falls exactly at 1.8 seconds.
        flash->speed = 0.9f / kExplosionLifetime; // one pass over the explosion's life, no second flash
        removeAfter(root, kExplosionLifetime);
        visuals::dressExplosion(root);
    });
}

rw::Template sparksTemplate() {
    return rw::Template("HitSparks", [](rw::GameObject& root) {
        removeAfter(root, kSparksLifetime);
        visuals::dressSparks(root);
    });
}

rw::Template chaserStandIn() { return standIn("ChasingZombie", kChaserLifetime); }
rw::Template walkerStandIn() { return standIn("WalkingZombie", kWalkerLifetime); }

// The post is listed twice on purpose of weight: an even pick among the four entries gives a tree
// or a rock one time in four each, and a post one time in two.
std::vector<rw::Template> roadsideProps() {
    const rw::Template post = prop("FencePost", glm::vec3(0.2f, 1.2f, 0.2f));
    return {prop("Tree", glm::vec3(2.f, 6.f, 2.f)), prop("Rock", glm::vec3(1.6f, 1.1f, 1.8f)), post, post};
}

// The pieces are built in one pass and their triggers in a second, because the trigger on piece 0
// has to point at piece 1, which does not exist until the first loop is done.
rw::GameObject* buildRoad() {
    rw::GameObject* road = rw::GameObject::create("Road");
    std::vector<rw::GameObject*> pieces;
    // The first piece starts behind the camera, so the vehicle begins well inside it.
    const float firstStart = -kRoadPieceLength / 3.f;
    // A piece's origin is its near end, and the pieces lie end to end along z. With a length of 90
    // the first runs from -30 to 60 and the second from 60 to 150.
    for (int i = 0; i < kRoadPieces; ++i) {
        rw::GameObject* piece = rw::GameObject::create("RoadPiece_" + std::to_string(i), road);
        piece->transform().setLocalPosition(glm::vec3(0.f, 0.f, firstStart + kRoadPieceLength * static_cast<float>(i)));
        rw::GameObject* surface = rw::GameObject::create("Surface", piece);
        auto* ground = surface->addComponent<rw::BoxCollider>();
        // The box hangs below the driving surface: half a thickness is taken off the centre so
        // that its upper face lands exactly on kRoadTop. The z centre is half a length because the
        // piece starts at its origin.
        ground->setCenter(glm::vec3(0.f, kRoadTop - kRoadThickness * 0.5f, kRoadPieceLength * 0.5f));
        ground->setSize(glm::vec3(2.f * (kRoadHalfWidth + kShoulderWidth), kRoadThickness, kRoadPieceLength));
        visuals::dressRoadPiece(*piece, kRoadPieceLength, kRoadHalfWidth, kRoadTop);
        pieces.push_back(piece);
    }
    // Each piece carries the trigger that sends the other one ahead, two piece lengths on; the
    // leapfrog jump of 2 x Distance is made for exactly two pieces.
    static_assert(kRoadPieces == 2);
    for (int i = 0; i < kRoadPieces; ++i) {
        // As a child of its piece the trigger travels with it when that piece is moved, so it
        // keeps its place along the road surface without being reset.
        rw::GameObject* trigger = rw::GameObject::create("LeapTrigger", pieces[static_cast<std::size_t>(i)]);
        trigger->transform().setLocalPosition(glm::vec3(0.f, kRoadTop + kLeapTriggerHeight * 0.5f, kLeapTriggerAt));
        auto* zone = trigger->addComponent<rw::BoxCollider>();
        zone->setIsTrigger(true);
        zone->setSize(glm::vec3(2.f * kRoadHalfWidth, kLeapTriggerHeight, kLeapTriggerDepth));
        auto* leap = trigger->addComponent<Waygenerator>();
        leap->Distance = kRoadPieceLength;
        // Picks the other piece: i = 0 gives (0 + 2 - 1) % 2 = 1, and i = 1 gives 2 % 2 = 0.
        // Adding kRoadPieces before taking 1 away keeps the index from going negative.
        leap->Way = pieces[static_cast<std::size_t>((i + kRoadPieces - 1) % kRoadPieces)];
    }
    return road;
}

// Following and shaking get separate transforms: PlayerCamera sits on the rig, and CameraShake on
// the camera object below it. Putting both on one object would have them share a position.
rw::GameObject* buildCameraRig() {
    rw::GameObject* rig = rw::GameObject::create("CameraRig");
    // The starting z is the vehicle's CamTarget, kCamTargetAhead in front of a vehicle at z = 0,
    // plus the follow offset. A target at 4 with an offset of -10 starts the rig at -6.
    rig->transform().setPosition(glm::vec3(kCameraOffsetX, kCameraHeight, kCamTargetAhead + kCameraOffsetZ));
    rig->transform().setRotation(rw::eulerToQuat(glm::vec3(kCameraPitch, 0.f, 0.f)));
    auto* follow = rig->addComponent<PlayerCamera>();
    follow->offset = glm::vec3(kCameraOffsetX, kCameraHeight, kCameraOffsetZ);

    rw::GameObject* camObject = rw::GameObject::create("MainCamera", rig);
    camObject->setTag("MainCamera");
    auto* cam = camObject->addComponent<rw::Camera>();
    cam->fieldOfView = kCameraFieldOfView;
    cam->nearClipPlane = kCameraNear;
    cam->farClipPlane = kCameraFar;
    auto* shake = camObject->addComponent<CameraShake>();
    shake->shakeAmount = kShakeAmount;
    shake->decreaseFactor = kShakeDecrease;
    camObject->addComponent<CameraFieldOfViewChange>()->SpeedtoChange = kFieldOfViewEasing;
    camObject->addComponent<StopCamerAnimation>();
    // useCameraListener searches the rig for this listener and hands it to the sound manager in
    // place of the manager's own. Without it that function returns early and changes nothing.
    camObject->addComponent<rw::AudioListener>();
    visuals::dressCamera(*camObject);
    return rig;
}

} // namespace content
