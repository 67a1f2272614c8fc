#pragma once
// A walker led by a guide (WalkerAgent): it walks where the guide steers, turns to greet the player when the guide
// reports him near, waves while its greeting plays, and says something now and then.

#include <memory>
#include <vector>

#include "city/npcs/walker_animation_driver.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class AudioSource;
class RigidBody;
class SoundClip;
}  // namespace eng

namespace OpenWorldZorv {

class PedestrianController final : public eng::Component {
public:
    static constexpr float kTurnRate = 120;      ///< deg/s at full steering.
    static constexpr float kAnimatorAngle = 45;  ///< deg handed to the animation at full steering.
    static constexpr float kFaceSeconds = 0.4f;  ///< s to turn to the player.

    float speedMultiplier = 1.5f;
    std::vector<eng::SoundClip*> interactionClips;
    eng::Ref<eng::AudioSource> audioSource;
    float soundCooldown = 4;  ///< s of game time between two greetings' sounds.

    float speed = 0;      ///< The last throttle less brake, times the multiplier.
    float direction = 0;  ///< The last steering, -1..1.
    bool isWaving = false;
    double lastSoundTime = -10;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    void OnPlayerDetect();
    /// The guide's per-frame driving values: steering -1..1, brake and throttle 0..1.
    void Drive(float steering, float brake, float throttle, bool upsideDown);

private:
    eng::Vec3 LocalVelocity() const;
    void PlayInteractionSound();
    eng::Routine ResetWave(float seconds);

    eng::Ref<eng::RigidBody> body_;
    eng::Ref<eng::Animator> animator_;
    std::unique_ptr<WalkerAnimationDriver> driver_;
};

}  // namespace OpenWorldZorv
