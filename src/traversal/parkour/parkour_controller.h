#pragma once
// The parkour system: obstacle actions, the predictive jumps and climbs away from a hang, and the state climbing
// shares with them. On each physics step it is offered, it scans the obstacle ahead, takes the hero onto a wall
// beside him for a wall run, and, with jump held on the ground, plays the first fitting obstacle action of its list (a
// step up, a vault, a climb onto a box) as a root-motion clip pinned to the obstacle. It holds whether a move is
// playing (InAction) and whether the hero hangs (IsHanging), the turn rate toward a move's target, the root-motion
// switches with their one saved value, and the hand-over wrappers that make the hero unhurtable while a parkour move
// holds him. On every idle step it gives root motion back to locomotion, which is what frees the hero after climbing
// up.
//
// The step, the wrappers and the reset are in parkour_controller.cpp; the obstacle actions and the generic action
// routine in parkour_controller_actions.cpp; the leaps from a hang, the flights and landings in
// parkour_controller_jumps.cpp; the flight to a far hold in parkour_controller_climb.cpp; the wall run in
// parkour_controller_wall_run.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/player/system_base.h"
#include "core/player/target_match_params.h"
#include "core/sensing/scan_records.h"
#include "engine/animation/skeleton.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class Camera;
class CharacterCapsule;
class Collider;
class Physics;
class Transform;
struct Contact;
}  // namespace eng

namespace QM_Core {
class Damagable;
class ICharacter;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class EnvironmentScanner;
class LocomotionController;
class LocomotionInputManager;
}  // namespace QM_ThirdPerson

namespace QM_ParkourSystem {

class ClimbController;
class ClimbPoint;
class ParkourAction;
class ParkourInputManager;
class PredictiveAction;

class ParkourController : public QM_Core::SystemBase {
public:
    /// A launch along an arc: its velocity (m/s) and the time of flight (s).
    struct JumpVelocity {
        eng::Vec3 velocity{0};
        float time = 0;
    };

    // Predictive-jump settings kept for content; jumps from a hang are chosen by the climbing system.
    bool enablePredictiveJump = true;
    float MaxJumpHeight = 1.2f;                   ///< m
    float minDistanceFromLedgeForJumping = 0.5f;  ///< m
    float MaxJumpDistance = 7;                    ///< m
    float footColliderRadius = 0.1f;              ///< m, of the leading foot's ground probe.
    eng::Vec3 footColliderOffset{0};              ///< m, of that probe in the foot bone's frame.
    std::vector<ParkourAction*> parkourActions;   ///< Obstacle actions, in order of preference.
    std::vector<PredictiveAction*> predictiveActions;
    bool customPredictiveAction = false;
    eng::Ref<eng::Transform> jumpTarget;

    float RotationSpeed = 500;  ///< deg/s toward a move's target rotation.
    bool InAction = false;      ///< A parkour or climbing move is playing.
    bool IsHanging = false;     ///< The hero hangs on a ledge.
    bool prevRootMotionVal = false;

    // The state of the moves, for read-outs and for the climbing system.
    eng::Vec3 prevPos{0};     ///< m, where the last parkour step left the hero.
    bool mirrorJump = false;  ///< Which foot leads the next leap; toggled per leap.
    bool inPredictiveJump = false;
    bool inAirOfPredictiveJump = false;
    bool isGrounded = false;  ///< The leaping hero has found the ground.
    bool isOnLedge = false;
    float ySpeed = 0;  ///< m/s up, in flight.
    QM_ThirdPerson::JumpData _jumpPoint;
    eng::Vec3 matchPosGlobal{0};  ///< m, the point the current move is pinned to.
    bool matchFootToTarget = false;
    float footMatchWeight = 0;

    eng::Ref<QM_Core::ICharacter> player;
    eng::Ref<QM_Core::PlayerController> playerController;
    eng::Ref<QM_Core::Damagable> damagable;
    eng::Ref<ParkourInputManager> inputManager;
    eng::Ref<QM_ThirdPerson::LocomotionInputManager> locomotionInputManager;
    eng::Ref<QM_ThirdPerson::LocomotionController> locomotionController;
    eng::Ref<QM_ThirdPerson::EnvironmentScanner> environmentScanner;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::CharacterCapsule> controller;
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

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnContactEnter(const eng::Contact& contact) override;

    float Priority() const override { return 10; }
    QM_Core::SystemState State() const override { return QM_Core::SystemState::Parkour; }
    void HandleFixedUpdate() override;
    /// Ends whatever hang or move was under way: a teleport or deactivation must not leave the hero hanging in
    /// the air, unhurtable, or with the parkour and climbing steps waiting for a move that will never end.
    void OnResetFighter() override;

    bool ControlledByParkour() const { return InAction || IsHanging; }
    bool IsOnLedge() const { return isOnLedge; }

    // Obstacle actions
    /// One physics step of the parkour system.
    void HandleParkourUpdate();
    /// Chooses an action for the obstacle in `hitData` and starts it.
    void HandleParkourAction(const QM_ThirdPerson::ObstacleHitData& hitData);
    eng::Routine DoParkourAction(ParkourAction* action);
    /// Plays `anim` with root motion, optionally turning toward `targetRot` and pinning a body part to a spot;
    /// `crossFadeTime` is a fraction of the state.
    eng::Routine DoAction(std::string anim, bool rotate, eng::Quat targetRot,
                          std::optional<QM_Core::TargetMatchParams> matchParams, float postDelay, bool mirror,
                          void (ParkourController::*onComplete)(), float crossFadeTime);
    /// Guarded target matching: only while no match runs and layer 0 is not fading.
    void MatchTarget(eng::Vec3 matchPos, eng::Quat rotation, eng::AvatarTarget target, eng::Vec3 weightMask,
                     float startTime, float endTime);

    // Leaps from a hang
    /// A leap from the hang along `checkDir`: onto a ledge in reach, else to a place to land.
    void HandlePredictiveBackJump(eng::Vec3 checkDir);
    /// The push off the wall, then a flight to `jumpPoint` or, without one, to `climbPoint`.
    eng::Routine DoPredictiveBackJump(std::optional<QM_ThirdPerson::JumpData> jumpPoint,
                                      eng::Ref<ClimbPoint> climbPoint, int climbTransition, bool combo);
    /// A flight to a landing place, and the landing.
    eng::Routine DoPredictiveJump(QM_ThirdPerson::JumpData jumpPoint, std::string animName, float crossFadeTime);
    /// A flight to a far hold that ends hanging there (climbTransition 0 braced, 1 free).
    eng::Routine DoPredictiveClimb(eng::Ref<ClimbPoint> point, int climbTransition, std::string animName,
                                   float crossFadeTime);
    /// Runs a move's routine as the parkour system's current move; a reset stops it.
    void StartMove(eng::Routine routine);
    JumpVelocity CalculateJumpVelocity(eng::Vec3 startPos, eng::Vec3 targetPos) const;
    /// Probes the ground under the leading foot, and stops a step of `deltaPosition` from passing through it.
    void JumpGroundCheck(eng::Vec3 deltaPosition);
    /// Eases the hero down onto the ground just below.
    void ResetPositionY();
    /// Eases a value from `start` to `end` over `duration` s, handing each step to `onLerp`.
    eng::Routine TweenVal(float start, float end, float duration, void (ParkourController::*onLerp)(float));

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
    float DeltaTime() const;
    eng::Physics* physics() const;
    uint32_t ObstacleMask() const;
    bool WaitingToStart() const;
    void TurnTowards(eng::Quat target, float degreesPerSecond);
    void SetHeight(float y);
    /// The landing after a deep fall of `drop` m: a roll with room ahead, else a hard landing.
    eng::Routine Land(float drop);
    /// The ledge a leap with the climbing search found, when it is to be caught rather than landed beyond.
    bool PrefersLedge(const QM_ThirdPerson::JumpData& jp) const;
    eng::Vec3 LeadingFootPosition() const;
    /// The stick as a direction relative to the camera, levelled by nothing: unit or zero.
    eng::Vec3 CameraRelativeInput() const;
    /// The climbing search along `direction` during a hang on a swingable ledge: true when a leap took over.
    bool TryCombo(eng::Vec3 direction);

    std::vector<eng::Collider*> res;  ///< The wall probe's one-slot overlap buffer.
    float lastX_ = 0;                 ///< The last sign of the run's direction along the wall.

    eng::RoutineHandle move_;
};

}  // namespace QM_ParkourSystem
