#pragma once
// The hero's rope sounds: a throw whenever the grappling hook or the swing lets out its rope, a whoosh when a
// swing ends. They play on the footstep player, so they share its voice and volume.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class SoundClip;
}

namespace QM_GrapplingSystem {
class GrapplingHookController;
}

namespace QM_SwingSystem {
class SwingController;
}

namespace QM_ThirdPerson {
class FootStepEffects;
}

class PlayerSoundEffectsController : public eng::Component {
public:
    eng::Ref<QM_ThirdPerson::FootStepEffects> effectSource;
    std::vector<eng::SoundClip*> GrapplingHookClip;
    std::vector<eng::SoundClip*> SwingRopeExitClips;
    eng::Ref<QM_GrapplingSystem::GrapplingHookController> grapplingHookController;
    eng::Ref<QM_SwingSystem::SwingController> swingController;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    void OnHookRopeRelease();
    void SwingRopeExit();

private:
    void PlayOne(const std::vector<eng::SoundClip*>& clips);
};
