// The smart zombie, the walker and the corpse they leave. Sizes and speeds come from
// content/tuning/ZombieTuning.h; this file lays the parts out.
#include "content/enemies/Enemies.h"
#include "content/enemies/Parts.h"
#include "content/tuning/RoadTuning.h"
#include "content/tuning/VehicleTuning.h"
#include "content/tuning/ZombieTuning.h"
#include "enemies/DeadZombie.h"
#include "enemies/HealthBarBillboard.h"
#include "enemies/NormalZombieController.h"
#include "enemies/SmartZombieController.h"
#include "enemies/ZombiePoser.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Image.h"

namespace content {
namespace {

using namespace tuning;
using parts::draw;
using parts::part;

// The feet stand on the road although the clone's origin is a little above it.
constexpr float kFootY = kRoadTop - kZombieSpawnHeight;
// A corpse is cloned where the vehicle's run-over volume is, at the vehicle's ride height.
constexpr float kCorpseFootY = kRoadTop + 0.02f - kRideHeight;

struct Look {
    glm::vec4 skin;
    glm::vec4 shirt;
    glm::vec4 trousers;
};
const Look kSmartLook{{0.47f, 0.58f, 0.38f, 1.f}, {0.55f, 0.12f, 0.10f, 1.f}, {0.20f, 0.22f, 0.28f, 1.f}};
const Look kWalkerLook{{0.56f, 0.60f, 0.46f, 1.f}, {0.26f, 0.33f, 0.50f, 1.f}, {0.30f, 0.26f, 0.20f, 1.f}};
const glm::vec4 kEyeGlow(1.f, 0.25f, 0.1f, 1.f);

const glm::vec3 kTorsoSize(0.5f, 0.62f, 0.28f);
const glm::vec3 kHeadSize(0.3f, 0.32f, 0.3f);
const glm::vec3 kArmSize(0.13f, kZombieArmLength, 0.13f);
const glm::vec3 kLegSize(0.17f, kZombieLegLength, 0.18f);
const glm::vec3 kHandSize(0.12f, 0.12f, 0.12f);
const glm::vec3 kFootSize(0.16f, 0.1f, 0.26f);

// Every part of a body is one mesh with its colours in the vertices, so a zombie costs the
// renderer one draw per moving part. The hands and feet ride in the limb meshes; their objects stay,
// without meshes, to mark where each limb ends.
struct Meshes {
    explicit Meshes(const Look& look) {
        torso = rw::MeshComposer().add(rw::shapes::box(kTorsoSize), {0.f, kTorsoSize.y * 0.5f, 0.f}, look.shirt).build();
        const glm::vec3 eye(0.06f, 0.04f, 0.02f);
        const float face = kHeadSize.z * 0.5f + 0.01f;
        head = rw::MeshComposer()
                   .add(rw::shapes::box(kHeadSize), glm::vec3(0.f), look.skin)
                   .add(rw::shapes::box(eye), {-0.07f, 0.03f, face}, kEyeGlow)
                   .add(rw::shapes::box(eye), {0.07f, 0.03f, face}, kEyeGlow)
                   .build();
        arm = rw::MeshComposer()
                  .add(rw::shapes::box(kArmSize), {0.f, -kArmSize.y * 0.5f, 0.f}, look.shirt)
                  .add(rw::shapes::box(kHandSize), {0.f, -kZombieArmLength, 0.f}, look.skin)
                  .build();
        leg = rw::MeshComposer()
                  .add(rw::shapes::box(kLegSize), {0.f, -kLegSize.y * 0.5f, 0.f}, look.trousers)
                  .add(rw::shapes::box(kFootSize), {0.f, -kZombieLegLength, 0.05f}, look.trousers * 0.6f)
                  .build();
    }
    rw::MeshRef torso, head, arm, leg;
};

const Meshes& meshesFor(const Look& look) {
    static const Meshes smart(kSmartLook);
    static const Meshes walker(kWalkerLook);
    return &look == &kWalkerLook ? walker : smart;
}

struct BarMeshes {
    rw::MeshRef back = rw::shapes::quad({kHealthBarWidth + 0.06f, kHealthBarThickness + 0.06f}).build();
    rw::MeshRef fill = rw::shapes::quad({kHealthBarWidth, kHealthBarThickness}).build();
};

const BarMeshes& barMeshes() {
    static const BarMeshes m;
    return m;
}

const rw::Material kPainted = rw::Material::opaque(glm::vec4(1.f));

// One limb: a pivot at the joint carrying the mesh, and the hand or foot at its end, whose
// position in a snapshot shows where the limb points.
rw::GameObject* limb(rw::GameObject& body, const char* name, const char* endName, const glm::vec3& joint,
                     const rw::MeshRef& mesh, float length, const glm::vec3& endOffset = glm::vec3(0.f)) {
    rw::GameObject* pivot = part(body, name, joint);
    draw(*pivot, mesh, kPainted);
    part(*pivot, endName, glm::vec3(0.f, -length, 0.f) + endOffset);
    return pivot;
}

// The body both kinds share, posed by a ZombiePoser on the root.
ZombiePoser* buildBody(rw::GameObject& root, const Look& look, rw::Animator* anim) {
    const Meshes& m = meshesFor(look);
    rw::GameObject* body = part(root, "Body", {0.f, kFootY + kZombieHipHeight, 0.f});
    draw(*part(*body, "Torso", glm::vec3(0.f)), m.torso, kPainted);
    rw::GameObject* head = part(*body, "Head", {0.f, kZombieShoulderRise + kHeadSize.y * 0.5f + 0.04f, 0.f});
    draw(*head, m.head, kPainted);

    auto* poser = root.addComponent<ZombiePoser>();
    poser->animator = anim;
    poser->body = body;
    poser->head = head;
    poser->armL = limb(*body, "ArmL", "HandL", {-kZombieShoulderHalf, kZombieShoulderRise, 0.f}, m.arm, kZombieArmLength);
    poser->armR = limb(*body, "ArmR", "HandR", {kZombieShoulderHalf, kZombieShoulderRise, 0.f}, m.arm, kZombieArmLength);
    poser->legL = limb(*body, "LegL", "FootL", {-kZombieHipHalf, 0.f, 0.f}, m.leg, kZombieLegLength, {0.f, 0.f, 0.05f});
    poser->legR = limb(*body, "LegR", "FootR", {kZombieHipHalf, 0.f, 0.f}, m.leg, kZombieLegLength, {0.f, 0.f, 0.05f});
    return poser;
}

rw::Animator* zombieAnimator(rw::GameObject& root, bool chases) {
    auto* anim = root.addComponent<rw::Animator>();
    anim->addBool("Walk");
    if (chases) {
        anim->addBool("Run");
        anim->addBool("Attack");
    }
    anim->addBool("death");
    return anim;
}

void zombiePhysics(rw::GameObject& root, rw::Rigidbody*& body, rw::CapsuleCollider*& shape) {
    body = root.addComponent<rw::Rigidbody>();
    body->setMass(kZombieMass);
    // It walks and runs by moving its transform; the road is under its feet all the way.
    body->setUseGravity(false);
    body->setConstraints(rw::RigidbodyConstraints::FreezeRotation);
    shape = root.addComponent<rw::CapsuleCollider>();
    shape->setRadius(kZombieColliderRadius);
    shape->setHeight(kZombieColliderHeight);
    // A hair above the road, so a zombie standing on it makes no contact pair with it every step.
    shape->setCenter({0.f, kFootY + 0.03f + kZombieColliderHeight * 0.5f, 0.f});
}

// The bar floats over the head; its image is the zombie's real health.
rw::Image* healthBar(rw::GameObject& root, rw::GameObject*& barObject) {
    const BarMeshes& m = barMeshes();
    barObject = part(root, "HealthBar", {0.f, kFootY + kHealthBarHeight, 0.f});
    draw(*part(*barObject, "Back", {0.f, 0.f, 0.01f}), m.back, rw::Material::opaque(glm::vec4(0.08f, 0.f, 0.f, 1.f)));
    rw::GameObject* fill = part(*barObject, "Fill", glm::vec3(0.f));
    rw::Material red = rw::Material::opaque(glm::vec4(0.9f, 0.1f, 0.08f, 1.f));
    red.lit = false;
    draw(*fill, m.fill, red);
    auto* image = fill->addComponent<rw::Image>();
    image->setFillAmount(1.f);
    image->raycastTarget = false;
    auto* billboard = barObject->addComponent<HealthBarBillboard>();
    billboard->fill = image;
    billboard->strip = fill;
    billboard->width = kHealthBarWidth;
    barObject->setActive(false);
    return image;
}

void buildSmartZombie(rw::GameObject& root) {
    root.setTag("Zombie");
    rw::Animator* anim = zombieAnimator(root, true);
    buildBody(root, kSmartLook, anim);
    rw::Rigidbody* body = nullptr;
    rw::CapsuleCollider* shape = nullptr;
    zombiePhysics(root, body, shape);
    rw::GameObject* bar = nullptr;
    rw::Image* image = healthBar(root, bar);

    auto* z = root.addComponent<SmartZombieController>();
    z->speed = kSmartLeapSpeed;
    z->moveSpeed = kSmartWalkSpeed;
    z->ZombieAnim = anim;
    z->bloodEffect = bloodSplashTemplate();
    z->health = bar;
    z->healthimage = image;
    z->DeadZombie = zombieCorpseTemplate();
    z->Blood = bloodPoolTemplate();
}

void buildWalker(rw::GameObject& root) {
    root.setTag("Zombie");
    rw::Animator* anim = zombieAnimator(root, false);
    buildBody(root, kWalkerLook, anim);
    rw::Rigidbody* body = nullptr;
    rw::CapsuleCollider* shape = nullptr;
    zombiePhysics(root, body, shape);

    auto* z = root.addComponent<NormalZombieController>();
    z->moveSpeed = kWalkerSpeed;
    z->ZombieAnim = anim;
    z->DeadZombie = zombieCorpseTemplate();
    z->Blood = bloodPoolTemplate();
}

// A ragdoll part: its own body and box, so it tumbles on its own once thrown.
rw::Rigidbody* ragdollPart(rw::GameObject& g, const glm::vec3& boxCentre, const glm::vec3& boxSize, float mass) {
    auto* rb = g.addComponent<rw::Rigidbody>();
    rb->setMass(mass);
    rb->setDrag(0.4f);
    auto* box = g.addComponent<rw::BoxCollider>();
    box->setCenter(boxCentre);
    box->setSize(boxSize);
    return rb;
}

void buildCorpse(rw::GameObject& root) {
    const Meshes& m = meshesFor(kSmartLook);
    // The root is the torso: it carries the main body the push throws down the road.
    const float hips = kCorpseFootY + kZombieHipHeight;
    rw::GameObject* torso = part(root, "Torso", {0.f, hips, 0.f});
    draw(*torso, m.torso, kPainted);
    rw::Rigidbody* main = ragdollPart(root, {0.f, hips + kTorsoSize.y * 0.5f, 0.f}, kTorsoSize, kCorpseTorsoMass);

    const float shoulders = hips + kZombieShoulderRise;
    rw::GameObject* head = part(root, "Head", {0.f, shoulders + kHeadSize.y * 0.5f + 0.1f, 0.f});
    draw(*head, m.head, kPainted);
    ragdollPart(*head, glm::vec3(0.f), kHeadSize, kCorpseLimbMass);

    struct Limb {
        const char* name;
        glm::vec3 joint;
        glm::vec3 size;
        const rw::MeshRef* mesh;
        float yaw; // each limb faces outward, so the push spreads them
    };
    // Parts apart by a few centimetres: without joints, touching boxes would shove each other off.
    const float gap = 0.05f;
    const float armX = kTorsoSize.x * 0.5f + kArmSize.x * 0.75f + gap;
    const float legX = kLegSize.x * 0.75f + gap * 0.5f;
    const Limb limbs[] = {
        {"ArmL", {-armX, shoulders, 0.f}, kArmSize, &m.arm, -60.f},
        {"ArmR", {armX, shoulders, 0.f}, kArmSize, &m.arm, 60.f},
        {"LegL", {-legX, hips - gap, 0.f}, kLegSize, &m.leg, -25.f},
        {"LegR", {legX, hips - gap, 0.f}, kLegSize, &m.leg, 25.f},
    };
    for (const Limb& l : limbs) {
        rw::GameObject* g = part(root, l.name, l.joint);
        g->transform().setLocalEulerAngles({0.f, l.yaw, 0.f});
        draw(*g, *l.mesh, kPainted);
        ragdollPart(*g, glm::vec3(0.f, -l.size.y * 0.5f, 0.f), l.size, kCorpseLimbMass);
    }

    auto* corpse = root.addComponent<DeadZombie>();
    corpse->Force = kCorpseForce;
    corpse->rb = main;
}

} // namespace

rw::Template smartZombieTemplate() { return rw::Template("SmartZombie", buildSmartZombie); }
rw::Template walkerZombieTemplate() { return rw::Template("WalkerZombie", buildWalker); }
rw::Template zombieCorpseTemplate() { return rw::Template("ZombieCorpse", buildCorpse); }

} // namespace content
