#pragma once
// Small helpers the enemy and gun templates share: named parts with a primitive mesh.
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <string>

namespace content::parts {

// A child object at a local position.
rw::GameObject* part(rw::GameObject& parent, const std::string& name, const glm::vec3& at);
// Draws the mesh with the material on the object.
void draw(rw::GameObject& g, const rw::MeshRef& mesh, const rw::Material& material);

} // namespace content::parts
