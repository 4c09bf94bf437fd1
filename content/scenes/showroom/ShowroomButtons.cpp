// The showroom's 3D buttons and text lines. A button is a textured face (the renderer the picker
// switches between its normal and pressed look) on a dark backing, with a collider for the picker's
// rays and its caption in front; everything is turned to face the camera.
#include "content/scenes/showroom/ShowroomParts.h"

#include "frontend/carSelection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::showroom {

namespace {

constexpr float kButtonDepth = 0.12f;
constexpr float kCaptionShare = 0.42f; // of the button's height
const glm::vec4 kCaptionColour(1.f, 0.97f, 0.92f, 1.f);
const glm::vec4 kModelColour(1.f, 0.72f, 0.3f, 1.f);
const glm::vec4 kLineColour(0.93f, 0.93f, 0.95f, 1.f);
const glm::vec4 kPriceColour(1.f, 0.84f, 0.25f, 1.f);

struct ButtonPlace {
    const char* name; // the hit name the picker compares
    const char* caption;
    glm::vec3 at;
    glm::vec2 size;
    bool onTheWall = false; // flush with the backdrop instead of turned to the camera
};

// In the picker's order: next, previous, play, buy car, the sign.
const ButtonPlace kButtons[] = {
    {"next", ">", {2.75f, 0.75f, -5.2f}, {1.f, 0.8f}},
    {"previous", "<", {-2.75f, 0.75f, -5.2f}, {1.f, 0.8f}},
    {"play", "TEST DRIVE", {0.f, 0.75f, -5.2f}, {2.4f, 0.8f}},
    {"buycar", "BUY", {0.f, 0.75f, -5.2f}, {2.4f, 0.8f}},
    {"wwq", "ROADWRATH MOTORS", {-11.f, 5.6f, 13.6f}, {8.f, 1.4f}, true},
};

// A framed face: the frame and fill colours, the frame a fixed share of the shorter side.
rw::TextureRef buttonFace(glm::vec3 fill, glm::vec3 frame) {
    return rw::Texture::generate(128, 64, [=](glm::vec2 uv) {
        const glm::vec2 edge = glm::min(uv, glm::vec2(1.f) - uv) * glm::vec2(2.f, 1.f);
        const float toEdge = std::min(edge.x, edge.y);
        const float glow = 0.85f + 0.3f * (1.f - std::abs(uv.y - 0.5f) * 2.f);
        return glm::vec4(toEdge < 0.08f ? frame : fill * glow, 1.f);
    }, false, true);
}

// Turned so its front (-z) faces the camera: looking along the camera's line of sight.
glm::quat facing(glm::vec3 at, glm::vec3 cameraAt) {
    const glm::vec3 d = glm::normalize(at - cameraAt);
    return rw::eulerToQuat({glm::degrees(-std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0.f});
}

rw::TextMesh* caption(rw::GameObject* parent, const std::string& name, const std::string& text, glm::vec3 at,
                      float size, glm::vec4 colour) {
    rw::GameObject* g = rw::GameObject::create(name, parent);
    g->transform().setLocalPosition(at);
    auto* t = g->addComponent<rw::TextMesh>();
    t->setText(text);
    t->characterSize = size;
    t->colour = colour;
    t->bold = true;
    return t;
}

rw::MeshRenderer* button3D(rw::GameObject& parent, const ButtonPlace& place, glm::vec3 cameraAt, const rw::TextureRef& look) {
    rw::GameObject* g = rw::GameObject::create(place.name, &parent);
    g->transform().setPosition(place.at);
    if (!place.onTheWall) g->transform().setRotation(facing(place.at, cameraAt));
    rw::Material face = rw::Material::opaque(glm::vec4(1.f), look);
    face.lit = false;
    auto* renderer = g->addComponent<rw::MeshRenderer>(rw::shapes::quad(place.size).build(), face);
    g->addComponent<rw::BoxCollider>()->setSize(glm::vec3(place.size, kButtonDepth));

    rw::GameObject* backing = rw::GameObject::create("Backing", g);
    backing->transform().setLocalPosition({0.f, 0.f, kButtonDepth * 0.5f + 0.01f});
    backing->addComponent<rw::MeshRenderer>(rw::shapes::box(glm::vec3(place.size + glm::vec2(0.08f), kButtonDepth)).build(),
                                            rw::Material::opaque(glm::vec4(0.05f, 0.05f, 0.06f, 1.f)));
    caption(g, "Caption", place.caption, {0.f, 0.f, -0.02f}, place.size.y * kCaptionShare, kCaptionColour);
    return renderer;
}

} // namespace

void build3DButtons(rw::GameObject& showroom, carSelection& picker, glm::vec3 cameraAt) {
    picker.buttonTexture = {buttonFace({0.16f, 0.16f, 0.2f}, {0.95f, 0.5f, 0.18f}),
                            buttonFace({0.95f, 0.5f, 0.18f}, {1.f, 0.92f, 0.75f})};
    for (const ButtonPlace& place : kButtons) {
        rw::MeshRenderer* r = button3D(showroom, place, cameraAt, picker.buttonTexture[0]);
        picker.buttonRenders.emplace_back(r);
    }
    picker.playButton = &picker.buttonRenders[2]->gameObject();
    picker.buyButton = &picker.buttonRenders[3]->gameObject();
}

void build3DTexts(rw::GameObject& showroom, carSelection& picker, glm::vec3 cameraAt) {
    rw::GameObject* board = rw::GameObject::create("CarInfo", &showroom);
    const glm::vec3 at(0.f, 5.f, 6.f);
    board->transform().setPosition(at);
    board->transform().setRotation(facing(at, cameraAt));
    picker.headingText = caption(board, "HeadingText", "", {0.f, 0.7f, 0.f}, 0.85f, kModelColour);
    picker.carSpeedDisplayText = caption(board, "SpeedText", "", {0.f, -0.05f, 0.f}, 0.56f, kLineColour);
    picker.carPriceDisplayText = caption(board, "PriceText", "", {0.f, -0.65f, 0.f}, 0.56f, kPriceColour);
}

} // namespace content::showroom
