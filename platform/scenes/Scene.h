#pragma once
// A loaded scene: its name, build index and root objects in order.
#include <memory>
#include <string>
#include <vector>

namespace rw {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // A held scene is built but not yet activated: its objects get no hooks and lookups skip it.
    bool held() const { return held_; }
    void setHeld(bool h) { held_ = h; }

private:
    friend class GameObject;
    friend class World;
    std::string name_;
    int buildIndex_;
    bool held_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace rw
