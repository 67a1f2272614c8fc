#pragma once
// The rope swing. While the hero is in the air and has his hook, the system looks every frame for an anchor ahead
// and above him through the environment scanner and marks it with a crosshair; the hook key pressed in the air
// (or a forced start) throws the rope. Each swing is one arc: the hero swings down under the anchor, steered by
// the stick and the camera, and is let go 35 degrees past straight below (or on touching a wall or the ground),
// flying on through locomotion's fall with the swing's momentum.
//
// The search, the input, the start, the reset and the advert counter are in this file's .cpp; the action, the
// pendulum, the release and rope climbing in swing_controller_action.cpp.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/player/system_base.h"
#include "core/sensing/scan_records.h"
#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class CharacterCapsule;
class Object;
class Transform;
}  // namespace eng

namespace QM_Core {
class AnimGraph;
class ICharacter;
class LocomotionICharacter;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class Crosshair;
class EquippableItem;
class ItemEquipper;
class EnvironmentScanner;
class LocomotionController;
class LocomotionInputManager;
}  // namespace QM_ThirdPerson

namespace QM_SwingSystem {

class SwingHookItem;
class SwingHookObject;
class SwingRope;
enum class RopeState;

class SwingController : public QM_Core::EquippableSystemBase {
public:
    bool enableSwing = false;  ///< A hook is at hand; a retracted rope clears it for one frame.
    bool swingWithoutEquip = false;
    bool unEquipAfterSwing = false;
    float minDistance = 2;        ///< m; nearer anchors are refused, and the rope climbs no shorter.
    float totalRopeLength = 100;  ///< m; taken from ropeLength at start.
    eng::Ref<eng::Transform> ropeHoldTransformRight;     ///< The right hand's bone when unset.
    eng::Ref<eng::Transform> ropeHoldTransformLeft;      ///< The left hand's bone when unset.
    eng::Ref<eng::Transform> ropeAttachTransformInBody;  ///< The hips when unset.
    float ropeRadius = 0.025f;                           ///< m, the line's width.
    eng::Color ropeMaterial{0.92f, 0.94f, 0.97f, 1};
    int ropeResolution = 50;
    float ropeLength = 10;  ///< m: the longest rope as set; during a swing, the rope's length.
    float ropeWidth = 0.1f;
    float dampening = 0.5f;
    float throwHeight = 1;           ///< m
    float throwDuration = 0.5f;      ///< s
    float swingForce = 4;            ///< m/s² of steering.
    float SwingStartForce = 50;      ///< m/s given along the camera at the start.
    float swingRotationSpeed = 100;  ///< deg/s toward the camera.
    float climbSpeed = 3;
    float forwardLandForceMultiplier = 1;
    float upwardLandForceMultiplier = 2;
    float gravity = -20;          ///< m/s²
    std::string crosshairPrefab;  ///< Template of the anchor marker.
    float crosshairSize = 0.3f;   ///< m

    /// The hook to take out for a swing: the first in the carried list, or the last one held.
    SwingHookItem* availableSwingHook = nullptr;

    eng::Event<> RopeReleased;
    eng::Event<> RopeHooked;
    eng::Event<> SwingStarted;
    eng::Event<> ExitedFromSwing;

    QM_ThirdPerson::SwingData SwingData;
    eng::Ref<eng::Object> crosshairObj;
    eng::Ref<QM_ThirdPerson::Crosshair> crosshair;
    eng::Vec3 pivotPoint{0};
    float rotateSpeed = 15;
    eng::Vec3 velocity{0};        ///< m/s; kept from one swing to the next.
    eng::Vec3 maxHeightPoint{0};  ///< The highest point of the current swing.
    eng::Vec3 swingDirection{0};
    float maxSwingAngle = 60;  ///< deg from straight down beyond which steering stops.
    eng::Vec3 ropeVector{0};

    bool isClimbing = false;
    bool forceSwingTrigger = false;  ///< Starts a swing at the next frame the gate allows, without input.
    bool cooldownBool = false;
    int SwingCount = 0;
    int RandomSwingType = 0;
    bool prevRootMotionVal = false;
    bool handIk = false;
    eng::Key hookInput = eng::Key::F;
    eng::Key ropeClimbModifier = eng::Key::LeftShift;
    std::string hookInputButton;
    std::string ropeClimbModifierButton;

    SwingController();
    ~SwingController() override;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnIK(int layer) override;

    // System
    QM_Core::SystemState State() const override { return QM_Core::SystemState::Swing; }
    /// The pendulum, while the swing holds the character.
    void HandleUpdate() override;
    void HandleOnAnimatorMove(eng::Animator& animator) override;
    void OnResetFighter() override;
    std::vector<std::type_index> EquippableItems() const override;

    bool InSwing() const { return inSwing_; }
    bool InAction() const { return inAction_; }
    bool HookInputHolding() const { return hookInputHolding_; }
    bool HookReleaseDown() const { return hookReleaseDown_; }
    bool RopeClimbModifierHolding() const { return ropeClimbModifierHolding_; }
    SwingRope* rope() const { return rope_.get(); }

    /// The held item when it is a swing hook, else nullptr.
    SwingHookItem* currentHookItem() const;
    SwingHookObject* CurrentHookItem() const;
    /// The item equipper's OnEquip and OnUnEquip.
    void EquipItem(QM_ThirdPerson::EquippableItem* item);
    void UnEquipItem();

    bool CheckGround();
    void SwingHandler();
    eng::Routine ControlSwingAction();

    // Steps of the swing, public for the tests that drive them.
    void ControlVelecity();
    void UpdateSwingPhysics();
    void HandleCollisions();
    void HandleLandingMomentum(bool playLandAnimation);
    void HandleClimbing();
    void StartClimb(std::string animation);
    void InitializeSwingOriginPosition(float length);
    void ExitFromSwing();
    void ResetSwingState();
    void RetractRope();
    void EnableRootMotion();
    void ResetRootMotion();
    /// Counts a swing toward the gameplay interstitial.
    void CountSwingForAd();

private:
    eng::Routine ControlSwingAction_Internal();
    eng::Routine SetRotation(eng::Vec3 lookDir, float speed);
    eng::Routine CrossFadeAsync(std::string anim, float crossFadeTime, bool enableRootmotion, bool completeClimb);
    eng::Routine EndSwing();
    eng::Routine cooldownRoutine();
    eng::Routine EnableSwingNextFrame();

    void FindCollaborators();
    SwingHookItem* FirstCarriedHook() const;
    /// A hook in the hand, or one to take out; with no item equipper the hook is worn and the rope always there.
    bool HookAtHand() const;
    void PutHookAway(bool playUnEquipAnimation);
    void LockItems(bool switching, bool unequip);
    void PlayThrow(float hand);
    void BuildRope();
    void ShowCrosshair(bool shown);
    void SpeedLines(bool on);
    void StopAction();
    float DeltaTime() const;
    eng::Vec3 Position() const;
    QM_Core::PlayerController* hub() const { return playerController_.Get(); }

    eng::Ref<eng::Animator> animator_;
    eng::Ref<QM_ThirdPerson::LocomotionController> player_;
    eng::Ref<QM_ThirdPerson::EnvironmentScanner> environmentScanner_;
    eng::Ref<QM_Core::PlayerController> playerController_;
    eng::Ref<QM_ThirdPerson::LocomotionInputManager> locomotionInput_;
    eng::Ref<QM_Core::AnimGraph> animGraph_;
    eng::Ref<eng::CharacterCapsule> characterController_;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper_;
    std::unique_ptr<SwingRope> rope_;

    bool inSwing_ = false;
    bool inAction_ = false;
    bool hookInputHolding_ = false;
    bool hookReleaseDown_ = false;
    bool ropeClimbModifierHolding_ = false;
    bool isSwingingAtLowVelocity_ = false;
    bool endSwingStarted_ = false;
    bool equippedForAction_ = false;  ///< This swing took the hook out.
    bool actionRunning_ = false;      ///< The guarded action is under way; a routine that threw leaves it set.
    eng::RoutineHandle action_;
    eng::RoutineHandle cooldown_;
};

}  // namespace QM_SwingSystem
