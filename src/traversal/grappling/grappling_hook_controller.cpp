/*
 * Looks for a grapple target on fixed steps, marks it with a crosshair and starts the action as a
 * routine when the input is held. OnFixedStep decides whether grappling is possible now, and
 * GrapplingAndSwingHandler does the scan and the start. Equip and unequip events build and drop
 * the two ropes. An action cut short goes through OnResetFighter, which stops the routines first
 * and then restores items, ropes and locomotion. The flag inAction_ ties these together: it blocks
 * new scans and tells the reset whether there is anything to undo.
 */
#include "traversal/grappling/grappling_hook_controller.h"

#include "common/game_debug_zorv.h"
#include "core/animation/anim_graph.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "core/util/crosshair.h"
#include "engine/animation/animator.h"
#include "engine/animation/ik.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/grappling/grappling_gun_item.h"
#include "traversal/grappling/grappling_gun_object.h"
#include "traversal/grappling/rope.h"

namespace QM_GrapplingSystem {
namespace {
eng::ComponentRegistration<GrapplingHookController> registration("GrapplingHookController");
}

// Defined here, where rope.h is included: destroying the unique_ptr members needs the complete
// Rope type.
GrapplingHookController::GrapplingHookController() = default;
GrapplingHookController::~GrapplingHookController() = default;

void GrapplingHookController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("InAction", inAction_);
    f("enableHook", enableHook);
    f("grappleWithoutEquip", grappleWithoutEquip);
    f("unEquipAfterGrappling", unEquipAfterGrappling);
    f("shootInput", shootInput);
    f("shootInputButton", shootInputButton);
    f("maxDistance", maxDistance, {.unit = "m", .min = 0});
    f("minDistance", minDistance, {.unit = "m", .min = 0});
    f("grapplingHookMoveSpeed", grapplingHookMoveSpeed, {.unit = "m/s", .min = 0});
    f("cameraShakeAmount", cameraShakeAmount, {.min = 0});
    f("cameraShakeDuration", cameraShakeDuration, {.unit = "s", .min = 0});
    f("crosshairPrefab", crosshairPrefab);
    f("crosshairSize", crosshairSize, {.unit = "m", .min = 0});
    f("debug", debug);
    f("ropeRadius", ropeRadius, {.unit = "m", .min = 0});
    f("ropeMaterial", ropeMaterial);
    f("ropeThrowSpeed", ropeThrowSpeed, {.unit = "1/s", .min = 0.01f});
    f("ropeResolution", ropeResolution, {.min = 2, .max = 1000});
    f("spiralRadius", spiralRadius, {.unit = "m", .min = 0});
    f("spiralFrequency", spiralFrequency, {.min = 0});
    f("rotateSpeed", rotateSpeed, {.min = 0});
    f("hookPos", hookPos, {.unit = "m"});
    f("handIk", handIk);
    f("ikWeight", ikWeight);
    f("RopeReleased", RopeReleased);
    f("RopeHooked", RopeHooked);
    f("movementStarted", movementStarted);
    f("TargetPointReached", TargetPointReached);
    f("hasLedge", grapplingData.hasLedge);
    f("hookPosition", grapplingData.hookPosition, {.unit = "m"});
    f("distance", grapplingData.distance, {.unit = "m"});
}

// The animator used by locomotion comes first; the search through the children runs only when that
// gives none.
void GrapplingHookController::FindCollaborators() {
    player_ = Get<QM_ThirdPerson::LocomotionController>();
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) animator_.Reset(p->Animator());
    if (!animator_) animator_ = GetInChildren<eng::Animator>();
    environmentScanner_ = Get<QM_ThirdPerson::EnvironmentScanner>();
    itemEquipper_ = Get<QM_ThirdPerson::ItemEquipper>();
    playerController_ = Get<QM_Core::PlayerController>();
    animGraph_ = Get<QM_Core::AnimGraph>();
}

void GrapplingHookController::OnStart() {
    FindCollaborators();
    // A missing part is only logged, and the start goes on with what is there; the methods below
    // test the references they use.
    if (!player_ || !environmentScanner_ || !playerController_ || !itemEquipper_)
        GameDebugZorv::LogError("[GrapplingHookController] {}: the hero lacks locomotion, scanner, hub or equipper",
                                name());
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get()) {
        equipper->OnEquip.Add(this, &GrapplingHookController::EquipItem);
        equipper->OnUnEquip.Add(this, &GrapplingHookController::UnEquipItem);
    }
    // The marker is created under the hero's parent and not under the hero, so it does not move
    // with him. It begins inactive and at zero scale, and gets a Crosshair component if the prefab
    // has none.
    if (!crosshairPrefab.empty())
        if (eng::ContentLibrary* content = eng::ContentLibrary::Of(world()))
            if (eng::Object* marker = content->Instantiate(crosshairPrefab, object().parent())) {
                crosshairObj.Reset(marker);
                auto* mark = marker->Get<QM_ThirdPerson::Crosshair>();
                crosshair.Reset(mark ? mark : &marker->Add<QM_ThirdPerson::Crosshair>());
                marker->transform().SetLocalScale(eng::Vec3(0));
                marker->SetActive(false);
            }
    // Lets grappleWithoutEquip work from the start, before an equip event has named a gun.
    availableGrapplingGun = FirstCarriedGun();
}

void GrapplingHookController::OnDestroy() {
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get()) {
        equipper->OnEquip.Remove(this, &GrapplingHookController::EquipItem);
        equipper->OnUnEquip.Remove(this, &GrapplingHookController::UnEquipItem);
    }
    if (rope_) rope_->DeleteRope();
    if (secondRope_) secondRope_->DeleteRope();
}

void GrapplingHookController::OnDisable() {
    // Deactivation ends the action's routines without their closing steps.
    if (inAction_) OnResetFighter();
}

std::vector<std::type_index> GrapplingHookController::EquippableItems() const {
    return {std::type_index(typeid(GrapplingGunItem))};
}

// Searches ChangeAbleItems first, so a gun there wins over one in equippableItems. Null entries
// and other kinds of item fail the cast and are passed over.
GrapplingGunItem* GrapplingHookController::FirstCarriedGun() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    if (!equipper) return nullptr;
    for (const auto* list : {&equipper->ChangeAbleItems, &equipper->equippableItems})
        for (QM_ThirdPerson::EquippableItem* item : *list)
            if (auto* gun = dynamic_cast<GrapplingGunItem*>(item)) return gun;
    return nullptr;
}

// Null both when nothing is held and when the held item is of another kind, so callers need no
// separate type check.
GrapplingGunItem* GrapplingHookController::currentGunItem() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    return equipper ? dynamic_cast<GrapplingGunItem*>(equipper->EquippedItem) : nullptr;
}

GrapplingGunObject* GrapplingHookController::CurrentGunObject() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    return equipper ? dynamic_cast<GrapplingGunObject*>(equipper->EquippedItemObject()) : nullptr;
}

// The event comes for other items too, which the cast filters out.
void GrapplingHookController::EquipItem(QM_ThirdPerson::EquippableItem* item) {
    auto* gun = dynamic_cast<GrapplingGunItem*>(item);
    if (!gun) return;
    GrapplingGunObject* held = CurrentGunObject();
    eng::Transform* hook = held ? held->hookObject.Get() : nullptr;
    // The bone is written into the held gun itself, so RopeStart later finds it there.
    if (held && !held->ropeStartPoint)
        if (eng::Animator* a = animator_.Get()) held->ropeStartPoint.Reset(a->GetBone(eng::Bone::RightHand));
    // Both ropes are rebuilt on each equip with the settings of that moment; a changed radius or
    // throw speed reaches them at the next equip. They share the same hook model.
    for (std::unique_ptr<Rope>* r : {&rope_, &secondRope_}) {
        if (*r) (*r)->DeleteRope();
        *r = std::make_unique<Rope>(*this, ropeRadius, ropeMaterial, ropeThrowSpeed, ropeResolution, spiralRadius,
                                    spiralFrequency, transform(), hook);
    }
    availableGrapplingGun = gun;
    enableHook = true;
}

// Relies on the equipper still naming the gun as the equipped item when the event is raised;
// otherwise the first test returns and the ropes stay.
void GrapplingHookController::UnEquipItem() {
    if (!currentGunItem()) return;
    // The action keeps the gun in the hand until it ends: taken away meanwhile, the hero was reset.
    if (inAction_) OnResetFighter();
    // Comes after the reset above, which retracts the ropes through the pointers that the loop
    // below empties.
    enableHook = false;
    for (std::unique_ptr<Rope>* r : {&rope_, &secondRope_}) {
        if (!*r) continue;
        // The hook model goes back onto the gun before the gun goes away.
        (*r)->RetractRope();
        (*r)->DeleteRope();
        r->reset();
    }
    // Falls back to a gun still carried, so grappling without equipping can go on.
    availableGrapplingGun = FirstCarriedGun();
    ShowCrosshair(false);
}

// Gives a start even with no gun in the hand, as grappleWithoutEquip needs; null only when neither
// a start point nor the bone is found.
eng::Transform* GrapplingHookController::RopeStart() const {
    if (GrapplingGunObject* held = CurrentGunObject())
        if (eng::Transform* start = held->ropeStartPoint.Get()) return start;
    eng::Animator* a = animator_.Get();
    return a ? a->GetBone(eng::Bone::RightHand) : nullptr;
}

// Passes in two ways. With grappleWithoutEquip, a carried gun is enough, even while enableHook is
// false. Without it, the gun must be in the hand and enableHook set. In both cases he must be in
// the locomotion state or in the air, with no grapple running.
void GrapplingHookController::OnFixedStep() {
    QM_Core::PlayerController* h = playerController_.Get();
    if (!h || !enabled()) return;
    bool free = h->CurrentSystemState == QM_Core::SystemState::Locomotion || h->IsInAir;
    bool gunAtHand = (grappleWithoutEquip && availableGrapplingGun) || currentGunItem();
    if (!free || !gunAtHand || !(enableHook || grappleWithoutEquip) || inAction_) return;
    GrapplingAndSwingHandler();
}

void GrapplingHookController::GrapplingAndSwingHandler() {
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner_.Get();
    eng::Transform* start = RopeStart();
    if (!scanner || !start) return;
    // Copied on each scan, so a changed crosshairSize takes effect without a restart.
    if (QM_ThirdPerson::Crosshair* mark = crosshair.Get()) mark->size = crosshairSize;
    grapplingData = scanner->GetGrapplingLedgeData(maxDistance, minDistance, *start, debug);
    if (grapplingData.hasLedge)
        if (eng::Object* marker = crosshairObj.Get()) {
            QM_Core::PlayerController* h = playerController_.Get();
            eng::Object* camera = h ? h->cameraObject.Get() : nullptr;
            // Draws the marker back along the line of sight by its own mesh size, to stand clear
            // of the surface. With a size of 0.2 it sits 0.2 m nearer the camera than the hook
            // point. Without a camera d is zero and it sits on the point itself.
            eng::Vec3 d =
                camera ? eng::Normalized(grapplingData.hookPosition - camera->transform().position()) : eng::Vec3(0);
            float size = crosshair ? crosshair->GetMeshBoundsSize() : 0;
            marker->transform().SetPosition(grapplingData.hookPosition - d * size);
        }
    ShowCrosshair(grapplingData.hasLedge);
    const eng::Input& input = world().input();
    // Tests whether the input is down and not whether it was just pressed. Holding it while
    // turning toward a ledge therefore fires as soon as the ledge is found.
    bool held = input.GetKey(shootInput) || (!shootInputButton.empty() && input.GetButton(shootInputButton));
    if (held && grapplingData.hasLedge) StartRoutine(DoAction());
}

// Changes the marker only when its state differs, since this is called on each scan.
void GrapplingHookController::ShowCrosshair(bool shown) {
    if (eng::Object* marker = crosshairObj.Get())
        if (marker->activeSelf() != shown) marker->SetActive(shown);
}

// Switching and unequipping are locked and released together. ExitFromGrapplingHook releases both,
// so an interrupted action does not leave the items locked.
void GrapplingHookController::LockItems(bool locked) {
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get()) {
        equipper->PreventItemSwitching = locked;
        equipper->PreventItemUnEquip = locked;
    }
}

// Acts only while a grappling gun is held, so another item in the hand stays there.
void GrapplingHookController::PutGunAway() {
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get())
        if (currentGunItem()) equipper->UnEquipItem(true, false);
}

void GrapplingHookController::SprintParticles(bool on) {
    QM_ThirdPerson::LocomotionController* p = player_.Get();
    if (!p) return;
    for (const eng::Ref<eng::ParticleSystem>& ref : p->sprintParticles)
        if (eng::ParticleSystem* particles = ref.Get()) {
            if (on && !particles->isPlaying()) particles->Play();
            if (!on && particles->isPlaying()) particles->Stop();
        }
}

// Routines are stopped before the state is cleared; one still running could otherwise change it
// again afterwards.
void GrapplingHookController::OnResetFighter() {
    if (!inAction_) return;
    StopAction();
    ExitFromGrapplingHook();
}

void GrapplingHookController::StopAction() {
    StopAllRoutines();
    SprintParticles(false);
    // Only during the pull do the saved animator speed and root motion setting apply. Restoring
    // them at another time would write back old values.
    if (pulling_) {
        pulling_ = false;
        if (eng::Animator* a = animator_.Get()) {
            a->speed = prevAnimSpeed_;
            a->InterruptMatchTarget(false);
        }
        ResetRootMotion();
    }
}

// Undoes what an action may have set, whether or not it got that far.
void GrapplingHookController::ExitFromGrapplingHook() {
    ShowCrosshair(false);
    if (QM_Core::PlayerController* h = playerController_.Get()) h->PreventRotation = false;
    // Cleared before OnEndSystem below, so a reset raised from there finds no action and returns
    // at once.
    inAction_ = false;
    handIk = false;
    if (rope_) rope_->RetractRope();
    if (secondRope_) secondRope_->RetractRope();
    LockItems(false);
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) p->OnEndSystem(*this);
    GrapplingGunItem* gun = currentGunItem();
    QM_Core::AnimGraph* graph = animGraph_.Get();
    // The idle clip resumes only if the gun is still in the hand. During deactivation the object
    // is no longer active in the hierarchy, and no clip is started.
    if (gun && graph && gun->itemEquippedIdleClip && object().activeInHierarchy())
        graph->PlayLoopingAnimation(gun->itemEquippedIdleClip, nullptr, gun->itemEquippedIdleClipMask, true, false,
                                    0.2f, 0.2f, 1);
}

// Holds a single saved value, so each call needs its ResetRootMotion before the next. A second
// call in between would save true and lose the original setting.
void GrapplingHookController::EnableRootMotion() {
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) {
        prevRootMotionVal = p->UseRootMotion();
        p->SetUseRootMotion(true);
    }
}

void GrapplingHookController::ResetRootMotion() {
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) p->SetUseRootMotion(prevRootMotionVal);
}

// The weight is applied first and then raised by the frame time, so the first frame after handIk
// is set uses 0. Called once a frame, it reaches 0.25 for the hand after a quarter of a second,
// while the look weight, four times as large, is already 1.
void GrapplingHookController::OnIK(int) {
    eng::Animator* a = animator_.Get();
    if (!a) return;
    if (!handIk) {
        // Starting again from zero makes the next reach blend in and not snap to the hook.
        ikWeight = 0;
        return;
    }
    a->SetIKPosition(eng::IKGoal::RightHand, hookPos);
    a->SetIKPositionWeight(eng::IKGoal::RightHand, ikWeight);
    a->SetLookAtPosition(grapplingData.hookPosition);
    a->SetLookAtWeight(ikWeight * 4);
    ikWeight += world().time().deltaTime;
}

eng::Vec3 GrapplingHookController::Position() const {
    return transform().position();
}

}  // namespace QM_GrapplingSystem
