#pragma once
// Textures made in code for the run's surfaces. Each is made once and shared.
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

namespace content::visuals {

// Across the road u runs from the left edge to the right one; v repeats every kRoadTextureLength.
inline constexpr float kRoadTextureLength = 12.f;
rw::TextureRef roadTexture();
// Mottled ground in the location's two colours; tiles seamlessly.
rw::TextureRef groundTexture(int location);
// A façade of windows; at night some are lit.
rw::TextureRef windowTexture(bool night);
rw::TextureRef stripeTexture(glm::vec3 a, glm::vec3 b);
rw::TextureRef woodTexture();

} // namespace content::visuals
