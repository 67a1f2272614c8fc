#pragma once
// Receivers of the events in the game's combat clips, called by name with the character's object first: a camera
// look for the length of a blow and back, slow motion and back, an effect at a bone, a sound, the web line at the
// target and the thrown grenades.

#include <string>

#include "engine/animation/skeleton.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class LineRenderer;
class Object;
class SoundClip;
}  // namespace eng

namespace QM_ThirdPerson {
class CameraSettings;
}

namespace QM_CombatSystem {

class AnimationEventExamples : public eng::Component {
public:
    /// s a bone effect stays.
    static constexpr float kEffectLifetime = 2;

    std::string WebMat;  ///< Not read.

    void Describe(eng::Fields& f) override;

    /// The look holds until ResetCamera, or until the clip that asked for it is cut.
    void ChangeCamera(eng::Object& obj, QM_ThirdPerson::CameraSettings* cameraSettings);
    void ResetCamera(eng::Object& obj);
    /// Slows the game to slowMotionTime; with onlyForLastEnemy, only when one fighter is left in reach. Should
    /// the clip that asked for it be cut before it resets the time scale, the time scale is given back then.
    void PlayInSlowMotion(eng::Object& obj, float slowMotionTime, bool onlyForLastEnemy);
    void ResetSlowMotion(eng::Object& obj);
    void PlayEffect(eng::Object& obj, std::string hitEffect, eng::Bone handBone);
    void PlaySfx(eng::Object& obj, eng::SoundClip* audioClip);
    void ThrowWeb(eng::Object& obj);
    void SpawnGrenade(eng::Object& obj);
    /// Fades the line out over duration seconds, then removes lineObj.
    eng::Routine FadeOutWeb(eng::Ref<eng::LineRenderer> render, eng::Ref<eng::Object> lineObj, float duration);
};

}  // namespace QM_CombatSystem
