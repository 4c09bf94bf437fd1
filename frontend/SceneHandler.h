#pragma once
// Dresses the gameplay scene for the stored location as soon as it is created, before the scene's
// behaviours start: shows that location's scenery root (and hides the others), sets its sky, and
// starts its music, turned down to 0.2 when the clip is the loud "bg2".
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderSettings.h"

#include <vector>

class SceneHandler : public rw::Behaviour {
public:
    RW_COMPONENT(SceneHandler)

    std::vector<rw::Ref<rw::GameObject>> AllScens;
    std::vector<rw::SkyMaterial> skys;
    rw::Ref<rw::AudioSource> audiomy;
    std::vector<rw::ClipRef> clipsmy;

    void awake() override;
};
