#pragma once
// The parkour system's shared state, which climbing and the parkour moves both lean on: whether a move is playing
// (InAction) and whether the hero hangs on a ledge (IsHanging), the turn rate toward a move's target, the
// root-motion switches with their one saved value, and the hand-over wrappers that make the hero unhurtable while
// a parkour move holds him. On every idle physics step it gives root motion back to locomotion, which is what
// frees the hero after climbing up. The obstacle actions, predictive jumps and wall run build on this component.

#include "core/player/system_base.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class Damagable;
class ICharacter;
class PlayerController;
}  // namespace QM_Core

namespace QM_ParkourSystem {

class ClimbController;
class ParkourInputManager;

class ParkourController : public QM_Core::SystemBase {
public:
    float RotationSpeed = 500;  ///< deg/s toward a move's target rotation.
    bool InAction = false;      ///< A parkour or climbing move is playing.
    bool IsHanging = false;     ///< The hero hangs on a ledge.
    bool prevRootMotionVal = false;

    eng::Ref<QM_Core::ICharacter> player;
    eng::Ref<QM_Core::PlayerController> playerController;
    eng::Ref<QM_Core::Damagable> damagable;
    eng::Ref<ParkourInputManager> inputManager;
    eng::Ref<ClimbController> climbController;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float Priority() const override { return 10; }
    QM_Core::SystemState State() const override { return QM_Core::SystemState::Parkour; }
    void HandleFixedUpdate() override;
    /// Ends whatever hang or move was under way: a teleport or deactivation must not leave the hero hanging in
    /// the air, unhurtable, or with the parkour and climbing steps waiting for a move that will never end.
    void OnResetFighter() override;

    bool ControlledByParkour() const { return InAction || IsHanging; }

    void EnableRootMotion();
    void DisableRootMotion();
    /// Back to the value the last EnableRootMotion or DisableRootMotion found.
    void ResetRootMotion();

    /// Takes the hero for `system` and makes him unhurtable.
    void OnStartSystem(QM_Core::SystemBase& system, bool needHandsForAction);
    /// Gives the hero back for `system` and makes him hurtable again.
    void OnEndSystem(QM_Core::SystemBase& system);

private:
    void FindCollaborators();
};

}  // namespace QM_ParkourSystem
