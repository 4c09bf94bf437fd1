/*
 * Copies one material from the renderer at start, or logs a warning when there is no renderer or
 * the index is out of range.
 */
#include "runui/scene/TextureShifter.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

void TextureShifter::start() {
    const auto* renderer = gameObject().getComponent<rw::MeshRenderer>();
    // The sign test must precede the cast, since -1 would become a huge unsigned number.
    if (renderer && materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < renderer->materials.size()) {
        materialToShift = renderer->materials[static_cast<std::size_t>(materialIndex)];
        return;
    }
    rw::Log::warning("TextureShifter on " + gameObject().path() + " has no material " + std::to_string(materialIndex) +
                     " on a renderer of its object; it keeps a plain one.");
}
