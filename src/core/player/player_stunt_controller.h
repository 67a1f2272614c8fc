#pragma once
// A quick dash on the ground in one of four directions relative to the hero's facing: a directional clip, the
// capsule driven along the direction with a speed profile and a small hop, a short invulnerability at the start,
// every player system held off while it runs, then a cooldown. Each dodge spends one dodge ration when the
// rations are kept; with none left the dodge does not happen. It works beside the hub, not as one of its systems.

#include <string>

#include "engine/data/enum_names.h"
#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Animator;
class CharacterCapsule;
}  // namespace eng

namespace QM_ThirdPerson {

class LocomotionController;

class PlayerStuntController : public eng::Component {
public:
    enum class DodgeDir { Forward = 0, Backward = 1, Right = 2, Left = 3 };
    friend constexpr auto EnumNames(DodgeDir) { return eng::NameList("Forward", "Backward", "Right", "Left"); }

    float forwardDistance = 3.5f;   ///< m, limit of a forward dodge.
    float backwardDistance = 2.8f;  ///< m
    float sideDistance = 2.5f;      ///< m, right or left.
    float upwardArc = 0.25f;        ///< m, apex of the hop; 0 or less: none.
    float dodgeSpeed = 14;          ///< m/s, peak.
    float acceleration = 80;        ///< m/s²
    float deceleration = 60;        ///< m/s²
    float dodgeDuration = 0.35f;    ///< s, limit of the dash.
    float dodgeCooldown = 0.5f;     ///< s after a dodge ends before the next may start.
    float iFramesDuration = 0.2f;   ///< s of invulnerability at the start; 0 or less: none.
    std::string dodgeForwardAnim = "DodgeForward";
    std::string dodgeBackwardAnim = "DodgeBackward";
    std::string dodgeRightAnim = "DodgeRight";
    std::string dodgeLeftAnim = "DodgeLeft";
    float animCrossFade = 0.08f;  ///< Of the dodge state's length.
    eng::Key dodgeModifierKey = eng::Key::LeftShift;
    std::string dodgeButton;  ///< A named button of the touch controls that dodges too; empty: the key alone.
    float gravity = -20;      ///< m/s², of the hop.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    bool IsDodging() const { return isDodging_; }
    bool IsInvincible() const { return isInvincible_; }
    bool TryTakeDamage() const { return !isInvincible_; }
    /// The input's dodge, in the stick's direction.
    void TryDodge();
    /// A dodge in a given direction, when none runs and the cooldown is over.
    void DodgeInDirection(DodgeDir direction);
    eng::Vec3 CalculateDodgeDirection(DodgeDir direction) const;
    /// m/s upward at the start of the hop.
    float CalculateJumpVelocity() const;

private:
    eng::Routine Dodge(DodgeDir direction);
    eng::Routine SmoothStop(eng::Vec3 direction, float startSpeed);
    eng::Routine Invulnerability();
    bool Grounded() const;
    void Move(eng::Vec3 motion);
    /// Clears what a dodge holds; the dash hands no speed on to locomotion.
    void EndDodge();

    eng::Ref<LocomotionController> locomotion_;
    eng::Ref<eng::Animator> animator_;
    eng::Ref<eng::CharacterCapsule> cc_;
    bool isDodging_ = false;
    float cooldownTimer_ = 0;
    bool isInvincible_ = false;
};

}  // namespace QM_ThirdPerson
