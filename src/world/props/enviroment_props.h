#pragma once
// A pickup placed in the city that the hero walks into: it gives its reward once, with a puff and a sound, and
// is gone until something switches it on again.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace OpenWorldZorv {

class Sound;

class EnviromentProps : public eng::Component {
public:
    bool isRewarded = false;
    Sound* CollectedSound = nullptr;
    std::string CollectedParticle;     ///< Template path; empty for none.
    eng::Vec3 ParticleSpawnoffset{0};  ///< m from the prop.

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;

    /// The reward, then the prop's puff, sound and exit.
    virtual void OnPlayerTrigger(eng::Object& hero);
    virtual void PerformPropsAction(eng::Object& hero) = 0;

private:
    void Vanish();
};

}  // namespace OpenWorldZorv
