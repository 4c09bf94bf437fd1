/*
 * Gives templates their visible pieces: part makes a named child and returns it, so callers can go
 * on to draw on it or add components.
 */
#include "content/enemies/Parts.h"

#include "platform/render/MeshRenderer.h"

namespace content::parts {

rw::GameObject* part(rw::GameObject& parent, const std::string& name, const glm::vec3& at) {
    rw::GameObject* g = rw::GameObject::create(name, &parent);
    g->transform().setLocalPosition(at);
    return g;
}

void draw(rw::GameObject& g, const rw::MeshRef& mesh, const rw::Material& material) {
    auto* r = g.addComponent<rw::MeshRenderer>();
    r->mesh = mesh;
    r->material() = material;
}

} // namespace content::parts
