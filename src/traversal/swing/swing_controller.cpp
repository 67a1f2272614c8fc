/*
 * Gathers the hero's components, keeps the rope in step with the hook item, and decides each frame
 * whether a swing may start. OnUpdate reads the input and applies the gate, SwingHandler searches
 * for an anchor and starts the action routine, and OnLateUpdate moves the rope. inAction_,
 * cooldownBool and enableSwing close the gate, while actionRunning_ lets OnUpdate tell a routine
 * that ended properly from one that broke off. An interrupted swing goes through StopAction, which
 * puts the shared hub, item, animator and rope state back by hand.
 */
#include "traversal/swing/swing_controller.h"

#include <algorithm>

#include "common/game_debug_zorv.h"
#include "common/ports/gameplay_hud.h"
#include "common/ports/port.h"
#include "common/ports/speed_lines.h"
#include "core/animation/anim_graph.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_controller.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "core/util/crosshair.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "services/ads/ads_manager.h"
#include "services/remote_config/remote_configuration_setting.h"
#include "traversal/swing/swing_hook_item.h"
#include "traversal/swing/swing_hook_object.h"
#include "traversal/swing/swing_rope.h"

namespace QM_SwingSystem {
namespace {
eng::ComponentRegistration<SwingController> registration("SwingController");

constexpr int kFallbackSwingsPerAd = 7;
}  // namespace

SwingController::SwingController() = default;

void SwingController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("enableSwing", enableSwing);
    f("swingWithoutEquip", swingWithoutEquip);
    f("unEquipAfterSwing", unEquipAfterSwing);
    f("minDistance", minDistance, {.unit = "m", .min = 0});
    f("totalRopeLength", totalRopeLength, {.unit = "m", .min = 0});
    f("ropeHoldTransformRight", ropeHoldTransformRight);
    f("ropeHoldTransformLeft", ropeHoldTransformLeft);
    f("ropeAttachTransformInBody", ropeAttachTransformInBody);
    f("ropeRadius", ropeRadius, {.unit = "m", .min = 0});
    f("ropeMaterial", ropeMaterial);
    f("ropeResolution", ropeResolution, {.min = 2, .max = 500});
    f("ropeLength", ropeLength, {.unit = "m", .min = 0});
    f("ropeWidth", ropeWidth, {.unit = "m", .min = 0});
    f("dampening", dampening, {.min = 0, .max = 1});
    f("throwHeight", throwHeight, {.unit = "m"});
    f("throwDuration", throwDuration, {.unit = "s", .min = 0});
    f("swingForce", swingForce, {.unit = "m/s²"});
    f("SwingStartForce", SwingStartForce, {.unit = "m/s"});
    f("swingRotationSpeed", swingRotationSpeed, {.unit = "deg/s", .min = 0});
    f("climbSpeed", climbSpeed);
    f("forwardLandForceMultiplier", forwardLandForceMultiplier);
    f("upwardLandForceMultiplier", upwardLandForceMultiplier);
    f("gravity", gravity, {.unit = "m/s²"});
    f("crosshairPrefab", crosshairPrefab);
    f("crosshairSize", crosshairSize, {.unit = "m", .min = 0});
    f("RopeReleased", RopeReleased);
    f("RopeHooked", RopeHooked);
    f("SwingStarted", SwingStarted);
    f("ExitedFromSwing", ExitedFromSwing);
    f("pivotPoint", pivotPoint, {.unit = "m"});
    f("rotateSpeed", rotateSpeed);
    f("velocity", velocity, {.unit = "m/s"});
    f("maxHeightPoint", maxHeightPoint, {.unit = "m"});
    f("maxSwingAngle", maxSwingAngle, {.unit = "deg"});
    f("ropeVector", ropeVector, {.unit = "m"});
    f("isClimbing", isClimbing);
    f("forceSwingTrigger", forceSwingTrigger);
    f("cooldownBool", cooldownBool);
    f("SwingCount", SwingCount);
    f("RandomSwingType", RandomSwingType);
    f("handIk", handIk);
    f("hookInput", hookInput);
    f("ropeClimbModifier", ropeClimbModifier);
    f("hookInputButton", hookInputButton);
    f("ropeClimbModifierButton", ropeClimbModifierButton);
    f("InSwing", inSwing_);
    f("InAction", inAction_);
    f("HookInputHolding", hookInputHolding_);
    f("HookReleaseDown", hookReleaseDown_);
}

// The references are looked up once and may stay empty, so the methods test them before use. The
// animator comes from locomotion where possible, and only otherwise from a search of the children.
void SwingController::FindCollaborators() {
    player_ = Get<QM_ThirdPerson::LocomotionController>();
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) animator_.Reset(p->Animator());
    if (!animator_) animator_ = GetInChildren<eng::Animator>();
    environmentScanner_ = Get<QM_ThirdPerson::EnvironmentScanner>();
    locomotionInput_ = Get<QM_ThirdPerson::LocomotionInputManager>();
    characterController_ = Get<eng::CharacterCapsule>();
    animGraph_ = Get<QM_Core::AnimGraph>();
    playerController_ = Get<QM_Core::PlayerController>();
    itemEquipper_ = Get<QM_ThirdPerson::ItemEquipper>();
    // Bones fill only the transforms left unset, so those assigned in the data win. This needs the
    // animator found above.
    if (eng::Animator* a = animator_.Get()) {
        if (!ropeHoldTransformRight) ropeHoldTransformRight.Reset(a->GetBone(eng::Bone::RightHand));
        if (!ropeHoldTransformLeft) ropeHoldTransformLeft.Reset(a->GetBone(eng::Bone::LeftHand));
        if (!ropeAttachTransformInBody) ropeAttachTransformInBody.Reset(a->GetBone(eng::Bone::Hips));
    }
}

void SwingController::OnStart() {
    // Taken before BuildRope, which passes totalRopeLength to the rope. The longest reach is kept
    // apart because ropeLength holds the current length during a swing.
    totalRopeLength = ropeLength;
    FindCollaborators();
    if (!player_ || !environmentScanner_ || !playerController_ || !characterController_) {
        GameDebugZorv::LogError("[SwingController] {}: the hero lacks locomotion, scanner, hub or capsule", name());
        enableSwing = false;
    }
    if (!crosshairPrefab.empty())
        if (eng::ContentLibrary* content = eng::ContentLibrary::Of(world())) {
            eng::Object* parent = object().parent();
            if (eng::Object* marker = content->Instantiate(crosshairPrefab, parent)) {
                crosshairObj.Reset(marker);
                auto* mark = marker->Get<QM_ThirdPerson::Crosshair>();
                // A template without a Crosshair gets one added, so crosshair is set whenever the
                // marker exists.
                crosshair.Reset(mark ? mark : &marker->Add<QM_ThirdPerson::Crosshair>());
                marker->transform().SetLocalScale(eng::Vec3(0));
                // Starts hidden; ShowCrosshair activates it once SwingHandler finds an anchor.
                marker->SetActive(false);
            }
        }
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get()) {
        equipper->OnEquip.Add(this, &SwingController::EquipItem);
        equipper->OnUnEquip.Add(this, &SwingController::UnEquipItem);
        // Looks up a hook that is already carried, so that it counts without waiting for an equip
        // event.
        availableSwingHook = FirstCarriedHook();
        enableSwing = availableSwingHook != nullptr;
    } else if (enableSwing) {
        // With no item equipper the hook is worn on the wrist, and the rope is at hand from the start.
        BuildRope();
    }
}

// ChangeAbleItems is searched before equippableItems, and the first hook found wins. The cast
// gives null for other item types and for null entries, so both are skipped.
SwingHookItem* SwingController::FirstCarriedHook() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    if (!equipper) return nullptr;
    for (const auto* list : {&equipper->ChangeAbleItems, &equipper->equippableItems})
        for (QM_ThirdPerson::EquippableItem* item : *list)
            if (auto* hook = dynamic_cast<SwingHookItem*>(item)) return hook;
    return nullptr;
}

SwingHookItem* SwingController::currentHookItem() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    return equipper ? dynamic_cast<SwingHookItem*>(equipper->EquippedItem) : nullptr;
}

// Differs from currentHookItem only in its capital letter: that one gives the equipped item, this
// one the equipped item's object, whose ropeHookPoint BuildRope uses.
SwingHookObject* SwingController::CurrentHookItem() const {
    QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get();
    return equipper ? dynamic_cast<SwingHookObject*>(equipper->EquippedItemObject()) : nullptr;
}

// With an equipper, a hook that is carried but not held counts only when swingWithoutEquip is set.
bool SwingController::HookAtHand() const {
    if (!itemEquipper_) return rope_ != nullptr;
    return (swingWithoutEquip && availableSwingHook) || currentHookItem();
}

void SwingController::EquipItem(QM_ThirdPerson::EquippableItem* item) {
    auto* hook = dynamic_cast<SwingHookItem*>(item);
    if (!hook) return;
    // BuildRope returns early while a rope exists, so the old one has to go first for the new rope
    // to be tied to this hook's transforms.
    rope_.reset();
    BuildRope();
    enableSwing = true;
    availableSwingHook = hook;
}

void SwingController::UnEquipItem() {
    // Relies on EquippedItem still being the hook when the event arrives; putting away any other
    // item changes nothing here.
    if (!currentHookItem()) return;
    if (rope_) rope_->DeleteRope();
    rope_.reset();
    // A hook still in the carried lists keeps enableSwing true, which lets swingWithoutEquip start
    // another swing with empty hands.
    availableSwingHook = FirstCarriedHook();
    enableSwing = availableSwingHook != nullptr;
    ShowCrosshair(false);
}

void SwingController::PutHookAway(bool playUnEquipAnimation) {
    // Acts only when the held item is a hook, so another item in the hand stays there.
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get())
        if (currentHookItem()) equipper->UnEquipItem(playUnEquipAnimation, false);
}

void SwingController::LockItems(bool switching, bool unequip) {
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get()) {
        equipper->PreventItemSwitching = switching;
        equipper->PreventItemUnEquip = unequip;
    }
}

void SwingController::BuildRope() {
    // Needs the right hand's transform and leaves an existing rope alone. Without a hook object
    // the rope is still built, with null for the hook end and the hook's transform.
    if (rope_ || !ropeHoldTransformRight) return;
    eng::Transform* hold = ropeHoldTransformRight.Get();
    SwingHookObject* hook = CurrentHookItem();
    eng::Transform* hookEnd = hook ? hook->ropeHookPoint.Get() : nullptr;
    rope_ = std::make_unique<SwingRope>(*this, ropeRadius, ropeWidth, ropeMaterial, throwDuration, totalRopeLength,
                                        dampening, ropeResolution, throwHeight, transform(),
                                        ropeAttachTransformInBody.Get(), ropeHoldTransformLeft.Get(), hold, hookEnd,
                                        hook ? &hook->transform() : nullptr);
}

void SwingController::OnEnable() {
    // A cooldown left set would keep OnUpdate from ever reaching SwingHandler.
    cooldownBool = false;
}

SwingController::~SwingController() = default;

void SwingController::OnDestroy() {
    // The equipper's events hold this component's address, so the subscriptions from OnStart must
    // not outlive it.
    if (QM_ThirdPerson::ItemEquipper* equipper = itemEquipper_.Get()) {
        equipper->OnEquip.Remove(this, &SwingController::EquipItem);
        equipper->OnUnEquip.Remove(this, &SwingController::UnEquipItem);
    }
}

void SwingController::OnDisable() {
    cooldownBool = false;
    // Deactivation ends the action's routine without its closing steps; that is no fault of the action.
    if (!object().activeInHierarchy()) actionRunning_ = false;
    // A swing cut short by putting the hero away must not leave the hub, the rope or the animator mid-swing.
    if (inSwing_ || inAction_) OnResetFighter();
}

std::vector<std::type_index> SwingController::EquippableItems() const {
    return {std::type_index(typeid(SwingHookItem))};
}

// Without a locomotion controller this returns false, so the hero counts as airborne.
bool SwingController::CheckGround() {
    QM_ThirdPerson::LocomotionController* p = player_.Get();
    return p && p->CheckIsGrounded();
}

void SwingController::OnUpdate() {
    if (actionRunning_ && !action_.Running()) {
        // The action's routine stopped without closing: it threw.
        GameDebugZorv::LogError("Swing Exception: the swing action stopped unexpectedly");
        // Cleared so that the failure is reported once and not again on the next frame.
        actionRunning_ = false;
        ResetSwingState();
    }
    QM_ThirdPerson::LocomotionInputManager* input = locomotionInput_.Get();
    eng::Input& keys = world().input();
    bool pressed = keys.GetKeyDown(hookInput) || (input && input->IsButtonDown(hookInputButton));
    // Despite the name, this is true only in the frame of the press, and only off the ground. A
    // press on the ground is not remembered for the jump that follows.
    hookInputHolding_ = pressed && !CheckGround();
    ropeClimbModifierHolding_ =
        keys.GetKey(ropeClimbModifier) || (!ropeClimbModifierButton.empty() && keys.GetButton(ropeClimbModifierButton));

    QM_Core::PlayerController* h = hub();
    if (!h) return;
    // Being in the air is enough even when the hub's current state is not Locomotion. The gate
    // below keeps a second throw from starting during an action; a forceSwingTrigger set meanwhile
    // waits until the gate opens.
    bool free = h->CurrentSystemState == QM_Core::SystemState::Locomotion || h->IsInAir;
    if (!free || !HookAtHand() || !enableSwing || inAction_ || cooldownBool) return;
    SwingHandler();
}

void SwingController::SwingHandler() {
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner_.Get();
    eng::Transform* hold = ropeHoldTransformRight.Get();
    if (!scanner || !hold) return;
    if (QM_ThirdPerson::Crosshair* mark = crosshair.Get()) mark->size = crosshairSize;
    // The search reach is one metre less than the rope: a totalRopeLength of 10 asks for 9.
    SwingData = scanner->GetSwingLedgeData(totalRopeLength - 1, minDistance, *hold, true);
    if (SwingData.hasLedge) {
        if (eng::Object* marker = crosshairObj.Get()) {
            eng::Object* camera = hub() ? hub()->cameraObject.Get() : nullptr;
            eng::Vec3 d =
                camera ? eng::Normalized(SwingData.hookPosition - camera->transform().position()) : eng::Vec3(0);
            float size = crosshair ? crosshair->GetMeshBoundsSize() : 0;
            // Pulls the marker from the anchor towards the camera by its own size: an anchor 10 m
            // away with a size of 0.3 puts it at 9.7 m. With no camera d is zero and the marker
            // sits on the anchor.
            marker->transform().SetPosition(SwingData.hookPosition - d * size);
        }
    }
    ShowCrosshair(SwingData.hasLedge);
    // A forced start skips the ground, input and anchor tests here, though the gate in OnUpdate
    // still applies.
    bool start = (!CheckGround() && hookInputHolding_ && SwingData.hasLedge) || forceSwingTrigger;
    if (!start) return;
    // One request starts one swing.
    forceSwingTrigger = false;
    if (!SwingData.hasLedge) {
        // A forced start with no anchor in reach throws at a point along the search's aim, at full reach.
        QM_Core::PlayerController* h = hub();
        eng::Object* camera = h ? h->cameraObject.Get() : nullptr;
        eng::Vec3 look = camera ? camera->transform().forward() : transform().forward();
        // Looking down does not lower the throw; only an upward look tilts it.
        look.y = std::max(look.y, 0.0f);
        // Mostly upward with a slight lean: for an upright hero and a level look the aim is about
        // 0.96 up and 0.29 ahead, so a 9 m reach lands roughly 8.6 m above and 2.6 m ahead of the
        // hand.
        eng::Vec3 aim = eng::Normalized(look * 0.3f + transform().up());
        eng::Vec3 position = Position();
        SwingData.hookPosition = hold->position() + aim * (totalRopeLength - 1);
        SwingData.distance = totalRopeLength - 1;
        // The directions are taken from the hero's position, whereas the distance above is
        // measured from the hand. hasLedge stays false for such a throw.
        SwingData.directionToHook = eng::Normalized(SwingData.hookPosition - position);
        SwingData.forwardDirection = eng::Normalized(eng::Flat(SwingData.hookPosition - position));
    }
    // Set before the routine starts, so that a clear made by the routine is not overwritten. Each
    // regular end has to clear it, or OnUpdate takes the stopped routine for a failure.
    actionRunning_ = true;
    action_ = StartRoutine(ControlSwingAction());
}

// Called every frame while SwingHandler runs, so SetActive is reached only when the state changes.
void SwingController::ShowCrosshair(bool shown) {
    if (eng::Object* marker = crosshairObj.Get())
        if (marker->activeSelf() != shown) marker->SetActive(shown);
}

// Without a registered ISpeedLines port this does nothing.
void SwingController::SpeedLines(bool on) {
    if (ISpeedLines* lines = Port<ISpeedLines>::Get()) {
        if (on)
            lines->EnableMotionBlur();
        else
            lines->DisableMotionBlur();
    }
}

void SwingController::OnLateUpdate() {
    // Done in the late update, so that the rope follows where this frame's OnUpdate left the hero.
    if (rope_) rope_->RopeUpdate();
}

void SwingController::CountSwingForAd() {
    RemoteConfigurationSetting* config = RemoteConfigurationSetting::instance();
    if (!config) return;
    ++SwingCount;
    // A configured count below 1 is replaced in the shared configuration itself, so other readers
    // see the fallback too.
    if (config->SwingCountAd < 1) config->SwingCountAd = kFallbackSwingsPerAd;
    IGameplayHud* hud = Port<IGameplayHud>::Get();
    // With a count of 7, the seventh swing shows the label and the eighth hides it, resets the
    // counter and asks for the advert. The counter resets even when no ads manager exists.
    if (SwingCount >= config->SwingCountAd && hud) hud->ShowSwingAdLabel(true);
    if (SwingCount > config->SwingCountAd) {
        SwingCount = 0;
        if (hud) hud->ShowSwingAdLabel(false);
        if (Ads_Manager* ads = Ads_Manager::instance)
            ads->ShowInterstitialAd(!config->isPrimaryNetSwingAd, true, false);
    }
}

void SwingController::OnResetFighter() {
    // Makes a call outside a swing harmless. StopAction clears both flags before OnEndSystem runs,
    // so a call coming back from there ends here.
    if (!inSwing_ && !inAction_) return;
    StopAction();
    if (QM_ThirdPerson::LocomotionController* p = player_.Get()) p->OnEndSystem(*this);
}

// Undoes a swing at whatever point it was cut off. velocity is left alone, as it carries over to
// the next swing.
void SwingController::StopAction() {
    // Also ends the cooldown and other helper routines, whose remaining steps will not run; the
    // flags are therefore cleared by hand below.
    StopAllRoutines();
    // Without this, OnUpdate would report the deliberate stop as an exception.
    actionRunning_ = false;
    inSwing_ = inAction_ = false;
    cooldownBool = isClimbing = hookReleaseDown_ = handIk = false;
    endSwingStarted_ = false;
    if (QM_Core::PlayerController* h = hub()) {
        // IsInAir also opens the gate in OnUpdate, and these hub flags are visible to other
        // systems, so none may stay set after the swing.
        h->IsInAir = false;
        h->isSwing = false;
        h->PreventRotation = false;
        h->PreventFallingFromLedge = false;
    }
    // Lifts both item locks, so that the hero can switch and put away items again.
    LockItems(false, false);
    if (eng::Animator* a = animator_.Get()) a->SetBool("IsSwing", false);
    if (rope_) {
        rope_->ResetRope();
        rope_->SetRopeState(RopeState::Normal);
    }
    ShowCrosshair(false);
    SpeedLines(false);
}

float SwingController::DeltaTime() const {
    return world().time().deltaTime;
}

eng::Vec3 SwingController::Position() const {
    return transform().position();
}

}  // namespace QM_SwingSystem
