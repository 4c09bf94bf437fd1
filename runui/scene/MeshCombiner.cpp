/*
 * Hands its own object to the engine's static batching at start.
 */
#include "runui/scene/MeshCombiner.h"

#include "platform/core/GameObject.h"
#include "platform/render/StaticBatch.h"

void MeshCombiner::start() { rw::StaticBatching::combine(gameObject()); }
