#pragma once
// The grappling hook. Every physics step, while the hero is on foot or in the air with a grappling gun at hand,
// it looks for a hook point in the camera's view (a roof edge, through the environment scanner) and marks it with
// a crosshair. Holding the shoot input grapples: the gun comes out if it is not in the hand, one use of the hook's
// ration is taken, the hero turns to the point and shoots two spiralling ropes, and once they have caught he is
// pulled up by a root-motion clip whose right hand, then root, is matched to the point. The gun is put away after
// every grapple.
//
// The search, the equip handlers and the reset are in this file's .cpp; the action and the pull in
// grappling_hook_controller_action.cpp.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/player/system_base.h"
#include "core/sensing/scan_records.h"
#include "engine/animation/skeleton.h"
#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class Object;
class Transform;
}  // namespace eng

namespace QM_Core {
class AnimGraph;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {
class Crosshair;
class EnvironmentScanner;
class EquippableItem;
class ItemEquipper;
class LocomotionController;
}  // namespace QM_ThirdPerson

namespace QM_GrapplingSystem {

class GrapplingGunItem;
class GrapplingGunObject;
class Rope;

/// One target-matching request of the pull clip.
struct TargetMatchParameters {
    std::string animationName;
    eng::Vec3 position{0};
    eng::Quat rotation = eng::Identity();  ///< Matched with weight 0.
    eng::AvatarTarget initialTarget = eng::AvatarTarget::RightHand;
    eng::AvatarTarget finalTarget = eng::AvatarTarget::Root;
    float matchStartTime = 0;  ///< Normalised clip times.
    float matchEndTime = 0;
    float finalMatchEndTime = 0;
    eng::Vec3 positionWeight{1, 1, 1};
};

class GrapplingHookController : public QM_Core::EquippableSystemBase {
public:
    /// The gun to take out: the first grappling gun carried, or the last one held.
    QM_ThirdPerson::EquippableItem* availableGrapplingGun = nullptr;

    QM_ThirdPerson::GrapplingData grapplingData;
    bool enableHook = false;  ///< A gun is in the hand.
    bool grappleWithoutEquip = false;
    bool unEquipAfterGrappling = false;
    eng::Key shootInput = eng::Key::F;
    std::string shootInputButton;
    float maxDistance = 100;            ///< m, the search's reach and the longest grapple.
    float minDistance = 4;              ///< m: nearer points are refused, and from nearer the pull is skipped.
    float grapplingHookMoveSpeed = 12;  ///< m/s that pace the pull clip.
    float cameraShakeAmount = 0.3f;
    float cameraShakeDuration = 0.3f;  ///< s
    std::string crosshairPrefab;       ///< Template of the hook-point marker.
    float crosshairSize = 0.3f;        ///< m
    bool debug = false;
    float ropeRadius = 0.025f;  ///< m, the lines' width.
    eng::Color ropeMaterial{0.92f, 0.94f, 0.97f, 1};
    float ropeThrowSpeed = 4;  ///< 1/s, the reciprocal of the ropes' flight time.
    int ropeResolution = 200;
    float spiralRadius = 0.1f;  ///< m
    float spiralFrequency = 5;
    eng::Ref<eng::Object> crosshairObj;
    eng::Ref<QM_ThirdPerson::Crosshair> crosshair;
    float rotateSpeed = 50;  ///< Turn toward the point: rotateSpeed × 50 degrees a second.
    eng::Vec3 hookPos{0};    ///< The point of the running action; the right hand's IK goal.
    bool prevRootMotionVal = false;
    bool handIk = false;  ///< The right hand reaches for the point.
    float ikWeight = 0;

    eng::Event<> RopeReleased;
    eng::Event<> RopeHooked;
    eng::Event<> movementStarted;
    eng::Event<> TargetPointReached;

    GrapplingHookController();
    ~GrapplingHookController() override;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFixedStep() override;
    void OnIK(int layer) override;

    QM_Core::SystemState State() const override { return QM_Core::SystemState::GrapplingHook; }
    /// The hub's physics step does nothing here: the search runs on the component's own.
    void HandleFixedUpdate() override {}
    std::vector<std::type_index> EquippableItems() const override;
    /// A grapple cut short by a reset or by putting the hero away ends cleanly: the animator's speed and root
    /// motion come back, the ropes are retracted and the hub is given back.
    void OnResetFighter() override;
    bool InAction() const override { return inAction_; }

    GrapplingGunItem* currentGunItem() const;
    GrapplingGunObject* CurrentGunObject() const;
    /// The item equipper's OnEquip and OnUnEquip.
    void EquipItem(QM_ThirdPerson::EquippableItem* item);
    void UnEquipItem();

    /// The search, the crosshair and the shoot test of one physics step.
    void GrapplingAndSwingHandler();
    eng::Routine DoAction();
    eng::Routine SetRotation();
    eng::Routine PlayAnimation(TargetMatchParameters matchParams, float distance, float moveSpeed, float crossFadeTime);
    void ExitFromGrapplingHook();
    TargetMatchParameters GetGrapplingHookMatchParams() const;
    void EnableRootMotion();
    void ResetRootMotion();

    Rope* rope() const { return rope_.get(); }
    Rope* Second_rope() const { return secondRope_.get(); }

private:
    void FindCollaborators();
    GrapplingGunItem* FirstCarriedGun() const;
    eng::Transform* RopeStart() const;
    void ShowCrosshair(bool shown);
    void LockItems(bool locked);
    void PutGunAway();
    void SprintParticles(bool on);
    void StopAction();
    eng::Vec3 Position() const;

    eng::Ref<eng::Animator> animator_;
    eng::Ref<QM_ThirdPerson::LocomotionController> player_;
    eng::Ref<QM_ThirdPerson::EnvironmentScanner> environmentScanner_;
    eng::Ref<QM_ThirdPerson::ItemEquipper> itemEquipper_;
    eng::Ref<QM_Core::PlayerController> playerController_;
    eng::Ref<QM_Core::AnimGraph> animGraph_;
    std::unique_ptr<Rope> rope_;
    std::unique_ptr<Rope> secondRope_;

    bool inAction_ = false;
    bool equippedForAction_ = false;  ///< This grapple took the gun out.
    bool pulling_ = false;            ///< The pull clip holds the animator's speed and root motion.
    float prevAnimSpeed_ = 1;
    eng::Ref<QM_Core::SystemBase> currentFocusedScript_;
};

}  // namespace QM_GrapplingSystem
