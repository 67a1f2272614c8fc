#pragma once
// Climbing on ledges. The hero hangs from one climb point at a time, braced (feet on the wall) or free (legs
// hanging), as the animator float "freeHang" records. Every physics step the system decides: while hanging it
// shimmies along the ledge toward the stick, jumps to points farther off or round corners (with jump held),
// climbs up onto the ledge, or lets go; while not hanging it grabs a ledge in reach when the hero has fallen a
// moment with jump held, and drops from a walkway edge into a hang below it. Each move is one clip, played by a
// routine that pins a hand to the grip on the new point with target matching; the IK pass keeps the hands on
// their grips and the feet on the wall, and turns the head toward the point.
//
// The decision logic and the moves are in climb_controller.cpp, the point searches and tests in
// climb_controller_points.cpp, the routines that play the moves in climb_controller_actions.cpp, and the clip
// sampling and IK in climb_controller_ik.cpp.

#include <optional>
#include <string>

#include "core/player/system_base.h"
#include "core/player/target_match_params.h"
#include "engine/animation/ik.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "traversal/climbing/animator_helper.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace QM_Core {
class ICharacter;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class EnvironmentScanner;
class LocomotionInputManager;
}  // namespace QM_ThirdPerson

namespace QM_ParkourSystem {

class ClimbPoint;
class ParkourController;
class ParkourInputManager;

enum class HangType : int32_t { bracedHang = 0, freeHang = 1 };
constexpr auto EnumNames(HangType) {
    return eng::NameList("bracedHang", "freeHang");
}

class ClimbController : public QM_Core::SystemBase {
public:
    /// Whether a wall lies under a point, with the two probes that found it.
    struct WallInfo {
        bool isWall = false;
        eng::RaycastHit rightFootInfo;
        eng::RaycastHit leftFootInfo;
    };

    /// Where one limb should be during a hang and a move.
    struct IKweights {
        float current = 0, target = 0;
        float weight = 0;                  ///< IK weight during an assisted move.
        eng::Vec3 currentIkVecPoint{0};    ///< The goal on the current point: a hand's grip, a foot's wall contact.
        eng::Vec3 previousIkVecPoint{0};   ///< The goal on the previous point.
        eng::Vec3 currentVecPoint{0};      ///< The sampled limb at the clip's end, placed on the current point.
        eng::Vec3 previousVecPoint{0};     ///< The sampled limb at the clip's start, placed on the previous point.
        eng::Vec3 boneTransform{0};        ///< The limb's bone at the last IK pass, world space.
        eng::Vec3 startBodyPartOffset{0};  ///< From the hands' midpoint at the clip's start, sampled.
        eng::Vec3 endBodyPartOffset{0};    ///< From the hands' midpoint at the clip's end, sampled.
        eng::Vec3 IKPoint{0};              ///< The interpolated goal during an assisted move.
        float lerpValue = 0;

        void Describe(eng::Fields& f);
    };

    /// A move's closing step, run when its clip has played.
    using Completion = void (ClimbController::*)();

    bool enableClimbing = true;
    bool pressInputToClimb = false;                 ///< Enables the jump-up attempt from a braced hang.
    eng::Vec3 handOffsets{0, -0.08f, 0.05f};        ///< m, added to the sampled hands (point frame).
    float footPlacementOffset = 0.15f;              ///< m of the foot goals from the wall.
    float footIkRayLength = 0.5f;                   ///< m, reach of the foot probes.
    float hipRayLength = 0.3f;                      ///< m, reach of the wall probes.
    eng::Vec3 wallRayOffset{-0.15f, -0.9f, 0.14f};  ///< m, origin of the wall probes in the point's frame.
    eng::Vec3 obstacleRayOffset{0, -0.3f, 0.2f};    ///< m; up and forward offsets of the blocked-way test.
    eng::Ref<ClimbPoint> previousPoint;
    eng::Ref<eng::Transform> currentLedge;  ///< The ledge of the last drop, or the parent of the last move's point.
    bool ikEnabled = false;                 ///< The limbs follow the interpolated goals of an assisted move.
    eng::Vec3 lookAtPosition{0};
    float lookAtWeight = 0;
    float handSpacing = 0;   ///< m each hand moves out from its sampled place.
    eng::Vec3 direction{0};  ///< The last stick input while hanging, as (x, y, 0).

    IKweights rightHand, leftHand, rightFoot, leftFoot, head;
    eng::Vec3 hipIk{0}, currenthipIk{0}, rightHandIK{0}, leftHandIK{0};
    AnimatorHelper animatorHelper;

    eng::Ref<ParkourInputManager> inputManager;
    eng::Ref<QM_ThirdPerson::LocomotionInputManager> locomotionInputManager;
    eng::Ref<QM_ThirdPerson::EnvironmentScanner> envScanner;
    eng::Ref<QM_Core::ICharacter> player;
    eng::Ref<ParkourController> parkourController;
    eng::Ref<eng::Animator> animator;
    eng::Ref<QM_Core::PlayerController> playerController;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnIK(int layer) override;

    QM_Core::SystemState State() const override { return QM_Core::SystemState::Climbing; }
    void HandleFixedUpdate() override;
    void OnResetFighter() override;

    /// The decision logic of one physics step.
    void HandleClimbUpdate();

    ClimbPoint* currentPoint() const { return currentPoint_.Get(); }
    /// Moves the ownership mark from the old point to the new one.
    void SetCurrentPoint(ClimbPoint* point);
    HangType hangType() const;
    bool isFalling() const { return isFalling_; }
    void SetIsFalling(bool value) { isFalling_ = value; }
    float isFallingThreshold() const { return isFallingThreshold_; }
    void SetIsFallingThreshold(float seconds) { isFallingThreshold_ = seconds; }
    float isFallingTimer() const { return isFallingTimer_; }
    void SetIsFallingTimer(float seconds) { isFallingTimer_ = seconds; }
    /// A move's routine is under way on this component.
    bool ActionRunning() const { return action_.Running(); }

    // Point choice
    /// Whether both wall probes under the point find a wall; none without a point.
    std::optional<WallInfo> CheckWall(const ClimbPoint* point) const;
    /// The climber fits under the point and nobody hangs there.
    bool CheckSpaceForClimb(const ClimbPoint* point) const;
    /// The way from one point to the other is blocked, above and 0.25 m lower.
    bool RayCastCheck(const ClimbPoint& prevPoint, const ClimbPoint& currPoint) const;
    /// The nearest acceptable point of a ledge to `hitPoint`, closer than 2 m; nullptr when none.
    ClimbPoint* GetNearestPoint(eng::Transform* ledge, eng::Vec3 hitPoint, bool checkAngle,
                                std::optional<eng::Vec3> checkDirection, bool obstacleCheck,
                                std::optional<eng::Vec3> predictiveMaxHeight = std::nullopt) const;
    /// The next point for a move toward the stick while hanging; nullptr when none.
    ClimbPoint* closestPoint(eng::Vec2 input) const;

    // Moves
    void MountPoint();
    void DropFromPoint();
    bool DropToLedge(eng::Transform* ledge, eng::Vec3 point, bool checkAngle, bool obstacleCheck,
                     std::optional<eng::Vec3> checkDirection);
    bool DropToPoint(ClimbPoint* newPoint);
    bool ClimbToLedge(eng::Transform* ledge, eng::Vec3 point, std::string animName, bool combo,
                      std::optional<eng::Vec3> checkDirection);
    bool ClimbToPoint(ClimbPoint* newPoint, eng::Vec3 point, std::string animName, bool combo,
                      std::optional<eng::Vec3> checkDirection);
    void DoShimmyAction(ClimbPoint* newPoint);
    void DoClimbJumpAction(ClimbPoint* newPoint, float angleDiff);
    /// Ends any hang or move at once and gives the hero back.
    void StopClimbing();

    // The routines that play the moves
    eng::Routine DoClimbingAction(std::string anim, bool rotate, eng::Quat targetRot,
                                  std::optional<QM_Core::TargetMatchParams> matchParams, bool mirror,
                                  Completion onComplete, int climbTransition, bool ikAssist, bool autoMatch);
    eng::Routine JumpToLedge(eng::Ref<eng::Transform> ledge, std::string anim, float matchStartTime, float matchEndTime,
                             eng::AvatarTarget matchHand, eng::AvatarTarget matchStart, bool rotateToLedge,
                             Completion onComplete, int climbTransition, bool ikAssist, bool mirror);
    eng::Routine ClimbWhenFalling();
    /// How far a move's change of hang type has gone at its normalised time t, 0..1: over the match window, or
    /// with the IK assist from the window's middle to its end.
    static float HangBlend(float t, float start, float end, bool ikAssist);
    /// Guarded target matching: only while no match runs and layer 0 is not fading.
    void MatchTarget(eng::Vec3 matchPos, eng::Quat rotation, eng::AvatarTarget target, eng::Vec3 weightMask,
                     float startTime, float endTime);

    // Clip sampling and IK
    void initializeStartBodyParts(QM_Core::TargetMatchParams* matchParams, AnimatorHelper* helper);
    void initializeEndBodyParts(QM_Core::TargetMatchParams* matchParams, AnimatorHelper* helper);
    void initializeBodyParts(QM_Core::TargetMatchParams* matchParams, AnimatorHelper* helper);
    /// Puts both hands' grips on the ledge from the last prepared offsets; the grip of `hand`.
    eng::Vec3 GetHandPos(const eng::Transform& ledge, eng::AvatarTarget hand);
    /// Moves the limb goals along an assisted move at its normalised time.
    void DoShimmy(float normalTime, bool mirror);
    /// The wall contact for a foot probed from `rayStartPos` along `rayDir`; zero when no wall is in reach.
    eng::Vec3 getFootIK(eng::Vec3 rayStartPos, eng::Vec3 rayDir) const;

private:
    void FindCollaborators();
    void HangingStep();
    void NotHangingStep();
    bool TryClimbUp(eng::Vec2 in);
    bool TryFallingGrab();
    float DeltaTime() const;
    eng::Physics* physics() const;
    uint32_t ObstacleMask() const;
    uint32_t LedgeMask() const;
    void StartAction(eng::Routine routine);
    /// Samples the clip for the match window, the limbs' goals and the spot the matched part must reach.
    void PrepareMatch(const std::string& anim, QM_Core::TargetMatchParams& m, int climbTransition, bool ikAssist);
    void SetFreeHang(float value);
    bool Braced(const ClimbPoint* point) const;
    void PrepareLimb(IKweights& limb, eng::Vec3 offset, const ClimbPoint& point, bool start, bool foot, float spacing);
    void LimbStep(IKweights& limb, eng::IKGoal goal, bool hasPrevious);
    float SpacingOf(const ClimbPoint& point) const;

    // Closing steps of the moves.
    void CompleteMount();
    void CompleteDrop();
    void CompleteJumpUp();
    void SetBracedHang();
    void SetFreeHangDone();

    eng::Ref<ClimbPoint> currentPoint_;
    HangType hangTypeSeen_ = HangType::bracedHang;  ///< hangType() at the last IK pass, for read-outs.
    bool isFalling_ = false;
    float isFallingThreshold_ = 0.2f;  ///< s in the air before a ledge may be grabbed.
    float isFallingTimer_ = 0;         ///< s
    eng::RoutineHandle action_;
};

}  // namespace QM_ParkourSystem
