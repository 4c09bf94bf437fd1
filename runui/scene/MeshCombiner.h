#pragma once
// Batches the still meshes under its object into a few large ones when it starts, so scenery that
// never moves costs a few draws.
#include "platform/core/Behaviour.h"

class MeshCombiner : public rw::Behaviour {
public:
    RW_COMPONENT(MeshCombiner)

    void start() override;
};
