#pragma once
// The showroom's car picker: its buttons are objects of the 3D scene, picked with a ray from the
// camera through the pointer, and its texts are 3D text meshes. It steps through its own catalogue
// of six cars, shows play or buy for the car on the stand, and opens the purchase pop-up or the
// coin-pack panel. The car shown is class-wide, so the test drive knows which car to drive.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

namespace rw {
class Camera;
class MeshRenderer;
class TextMesh;
} // namespace rw

class carSelection : public rw::Behaviour {
public:
    RW_COMPONENT(carSelection)

    rw::Ref<rw::Camera> uiCamera;
    // next, previous, play, buy car, and the fifth button, in that order.
    std::vector<rw::Ref<rw::MeshRenderer>> buttonRenders;
    // 0 normal look, 1 pressed look.
    std::vector<rw::TextureRef> buttonTexture;
    rw::RaycastHit hit;
    rw::Ref<rw::GameObject> buyButton;
    rw::Ref<rw::GameObject> playButton;
    rw::Ref<rw::GameObject> buyPopUp;
    rw::Ref<rw::GameObject> InAPPMenu;
    rw::Ref<rw::GameObject> loadingLevelObj;
    rw::Ref<rw::GameObject> menuObj;
    static inline rw::ClassField<int> carIndex{0};
    std::vector<rw::Ref<rw::GameObject>> carMeshObjs;
    rw::Ref<rw::TextMesh> carSpeedDisplayText;
    rw::Ref<rw::TextMesh> carPriceDisplayText;
    rw::Ref<rw::TextMesh> headingText;

    void start() override;
    void update() override;
    void onEnable() override;
    const rw::CallTable& calls() const override;

    void MouseDown(glm::vec3 a);
    void MouseUp(glm::vec3 a);
    void showNextcar();
    void showPreviouscar();
    void showcarINFO();
    void purchasecars();

private:
    bool castFrom(glm::vec3 a);
    void setLook(std::size_t button, std::size_t texture);
    void release(const std::string& name);
    void stepCar(int by);
    void showPlay(bool purchased);
    void reportOnce(const std::string& line);

    std::set<std::string> reported_;
};
