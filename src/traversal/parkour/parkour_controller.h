#pragma once
// The parkour system's shared state, which climbing and the parkour moves both lean on: whether a move is playing
// (InAction) and whether the hero hangs on a ledge (IsHanging), the turn rate toward a move's target, the
// root-motion switches with their one saved value, and the hand-over wrappers that make the hero unhurtable while
// a parkour move holds him. On every idle physics step it gives root motion back to locomotion, which is what
// frees the hero after climbing up. The obstacle actions, predictive jumps and wall run build on this component.

#include <cstdint>
#include <vector>

#include "core/player/system_base.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Camera;
class CharacterCapsule;
class Collider;
}  // namespace eng

namespace QM_ThirdPerson {
struct ObstacleHitData;
}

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

    // Wall run
    bool EnableWallRun = false;
    float WallRunSpeed = 10;           ///< m/s
    float desiredWallDistance = 0.3f;  ///< m from the wall
    float wallDistanceSmoothing = 5;   ///< 1/s
    float SphereRadius = 0.5f;         ///< m, the wall probe's reach round its origin, with desiredWallDistance.
    float WallRayCastLenght = 0.5f;    ///< m
    std::vector<eng::Vec3> dirs;       ///< Probe directions, in the character's space.
    eng::Vec3 WallCheckOrigin{0};      ///< m, in the character's space.
    uint32_t BuildingLayerMask = 0;
    eng::RaycastHit hit;  ///< The wall the last probe found.
    eng::Ref<eng::Camera> _camera;
    bool isInAnimState = false;  ///< A push or its settling holds off the next wall run.
    bool inPredictiveJump = false;
    bool inAirOfPredictiveJump = false;
    eng::Ref<eng::CharacterCapsule> controller;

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

    /// Whether a wall of BuildingLayerMask is beside the character along one of the probe directions; the
    /// nearest hit of the first direction that finds one goes to `hit`.
    bool DetectWall();
    bool HasForwardWall(eng::RaycastHit& forwardHit);
    eng::Routine HandleWallRun(QM_ThirdPerson::ObstacleHitData hitData);
    eng::Routine DoWallForwardPush(eng::Vec3 forwardDir, float upForce, float forwardForce, float airTime);
    eng::Routine DoWallBackPush(eng::Vec3 wallNormal, float backForce, float upForce, float airTime);
    eng::Routine DoWallEndPush(eng::Vec3 pushDir, float backForce, float upForce, float airTime);
    void MaintainWallDistance();
    bool IsValidWall(const QM_ThirdPerson::ObstacleHitData& hitData) const;

private:
    enum class PushKind { Forward, Back, End };
    eng::Routine WallPush(PushKind kind, eng::Vec3 direction, float horizontalForce, float upForce, float airTime);
    /// One frame of the run; false once it has ended with a push.
    bool WallRunStep();
    void FindCollaborators();
    std::vector<eng::Collider*> res;  ///< The wall probe's one-slot overlap buffer.
    float lastX_ = 0;                 ///< The last sign of the run's direction along the wall.
};

}  // namespace QM_ParkourSystem
