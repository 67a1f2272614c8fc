#pragma once
// A part of the city with a sound of its own: the hero walking in switches the ambience to it.

#include "engine/scene/component.h"

namespace eng {
class SoundClip;
}

namespace OpenWorldZorv {

class AreaAmbienceTrigger : public eng::Component {
public:
    eng::SoundClip* areaAmbienceClip = nullptr;
    float targetVolume = 0.4f;

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace OpenWorldZorv
