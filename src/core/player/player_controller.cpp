/*
 * Keeps the player's character systems in lists and decides which of them runs on each physics
 * step, frame and root-motion step. Creation resolves the systems from their class names, splits
 * them into core and equippable ones and wakes them; the start hook indexes them by state and
 * starts them. After that a focused system has the step to itself, apart from the equipped system,
 * which goes on working in the air. With no focus the core systems run in order, followed by the
 * system bound to the held item. Focus is looked up afresh on each query, so a change made inside
 * a handler counts at once.
 */
#include "core/player/player_controller.h"

#include <algorithm>

#include "common/game_debug_zorv.h"
#include "core/damage/damagable.h"
#include "core/items/equippable_item.h"
#include "core/items/item_equipper.h"
#include "core/player/i_character.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<PlayerController> registration("PlayerController");
}

void PlayerController::Describe(eng::Fields& f) {
    f("managedScripts", managedScriptNames_);
    f("CurrentSystemState", CurrentSystemState);
    f("PreviousSystemState", PreviousSystemState);
    f("CameraType", CameraType);
    f("AlignTargetWithCameraForward", AlignTargetWithCameraForward);
    f("cameraObject", cameraObject);
    f("IsInAir", IsInAir);
    f("isSwing", isSwing);
    f("PreventRotation", PreventRotation);
    f("PreventFallingFromLedge", PreventFallingFromLedge);
    f("PreventCameraShake", PreventCameraShake);
    f("PreventVerticalJump", PreventVerticalJump);
    f.Method("ResetAllStates", &PlayerController::ResetAllStates);
    f.Method("ResetPlayer", &PlayerController::ResetPlayer);
}

// The order matters: references first, then the system lists, then HandleAwake, so that a system
// waking up finds the hub's references and lists already filled.
void PlayerController::OnCreate() {
    player = object().Get<ICharacter>();
    // The type is written with its namespace because the field of the same name hides it inside
    // this class.
    Damagable = Get<QM_Core::Damagable>();
    equippableItemController.Reset(Get<ItemEquipper>());
    if (ItemEquipper* equipper = equippableItemController.Get()) {
        equipper->OnEquip.Add(this, &PlayerController::OnItemEquipped);
        equipper->OnUnEquipComplete.Add(this, &PlayerController::HandleItemUnEquipComplete);
    }
    if (!cameraObject)
        if (eng::Camera* main = eng::Camera::Main(world())) cameraObject = &main->object();
    if (ICharacter* character = player.Get()) animator = character->Animator();
    ResolveManagedScripts();
    SplitSystems();
    // Wakes every resolved system before OnStart sends the first HandleStart.
    for (auto& script : managedScripts)
        if (SystemBase* s = script.Get()) s->HandleAwake();
    // A negative index means there is no such layer to use, and the object keeps its own.
    const int playerLayer = world().layers().Index("Player");
    if (playerLayer >= 0 && object().layer() != playerLayer) object().SetLayer(playerLayer);
}

// Turns the content's class names into references, keeping their order, which becomes the dispatch
// order. A name that matches nothing is logged and skipped, so the remaining systems still work.
void PlayerController::ResolveManagedScripts() {
    for (const std::string& className : managedScriptNames_) {
        std::vector<SystemBase*> candidates;
        object().GetAll(candidates);
        auto found = std::find_if(candidates.begin(), candidates.end(),
                                  [&](SystemBase* s) { return s->ClassName() == className; });
        if (found == candidates.end()) {
            GameDebugZorv::LogError("[PlayerController] {}: no system '{}' on the object", name(), className);
            continue;
        }
        // A name listed twice is added once; otherwise its system would be dispatched twice per
        // step.
        if (std::find(managedScripts.begin(), managedScripts.end(), eng::Ref<SystemBase>(*found)) ==
            managedScripts.end())
            managedScripts.emplace_back(*found);
    }
}

// Sorts managedScripts into the two lists that dispatch and focus lookup walk. It has to follow
// ResolveManagedScripts, and clearing first lets it run again without doubling entries.
void PlayerController::SplitSystems() {
    CoreSystems.clear();
    EquippableSystems.clear();
    for (auto& script : managedScripts) {
        SystemBase* s = script.Get();
        if (!s) continue;
        if (auto* equippable = dynamic_cast<EquippableSystemBase*>(s))
            EquippableSystems.emplace_back(equippable);
        else
            CoreSystems.emplace_back(s);
    }
}

void PlayerController::OnStart() {
    // A scene may create its camera after the hero; by the first frame it exists.
    if (!cameraObject)
        if (eng::Camera* main = eng::Camera::Main(world())) cameraObject = &main->object();
    for (auto& script : managedScripts) {
        SystemBase* s = script.Get();
        if (!s) continue;
        // emplace keeps the first system for a state, so a later one reporting the same state is
        // logged and stays out of the map. It remains in the dispatch lists.
        auto [at, added] = systems.emplace(s->State(), s);
        if (!added && at->second.Get() != s)
            GameDebugZorv::LogError("[PlayerController] {}: {} and {} report the same state", name(),
                                    at->second ? at->second->ClassName() : "?", s->ClassName());
    }
    // A separate pass, so that the state map is complete before any system's start code runs.
    for (auto& script : managedScripts)
        if (SystemBase* s = script.Get()) s->HandleStart();
}

// A missing character does not block dispatch.
bool PlayerController::DispatchBlocked() const {
    ICharacter* character = player.Get();
    return character && character->PreventAllSystems();
}

void PlayerController::OnFixedStep() {
    if (DispatchBlocked() || world().time().timeScale <= 0) return;
    DispatchFixedStep();
}

// The physics twin of DispatchUpdate; the order and the focus rules of the two must stay alike.
void PlayerController::DispatchFixedStep() {
    if (SystemBase* focused = FocusedScript()) {
        focused->HandleFixedUpdate();
        // In the air the equipped system runs beside the focused one. The comparison keeps it from
        // running twice when it holds the focus itself. The empty list means no filter by state.
        if (IsInAir && CurrentEquippedSystem.Get() != focused) HandleCurrentEquippedItemFixedUpdate({});
        return;
    }
    // Indexed, with the size read again on each pass, because a handler may change the list and
    // that would invalidate a range loop's iterators.
    for (size_t i = 0; i < CoreSystems.size(); ++i) {
        if (FocusedScript()) return;  // A system took focus inside its handler.
        SystemBase* s = CoreSystems[i].Get();
        if (s && s->enabled() && !dynamic_cast<EquippableSystemBase*>(s)) s->HandleFixedUpdate();
    }
    // The last core system may have taken focus too, and then the equipped system must wait.
    if (FocusedScript()) return;
    if (EquippableSystemBase* equipped = CurrentEquippedSystem.Get()) equipped->HandleFixedUpdate();
}

void PlayerController::OnUpdate() {
    // Frames dispatch at time scale 0 too: menus and the wheel drive systems while the game stands still.
    if (DispatchBlocked()) return;
    DispatchUpdate();
}

// With core systems A, B and C, if B takes focus in its handler, C and the equipped system are
// skipped this frame, and from the next frame B runs alone until it lets go.
void PlayerController::DispatchUpdate() {
    if (SystemBase* focused = FocusedScript()) {
        focused->HandleUpdate();
        if (IsInAir && CurrentEquippedSystem.Get() != focused) HandleCurrentEquippedItemUpdate({});
        return;
    }
    for (size_t i = 0; i < CoreSystems.size(); ++i) {
        if (FocusedScript()) return;
        SystemBase* s = CoreSystems[i].Get();
        if (s && s->enabled() && !dynamic_cast<EquippableSystemBase*>(s)) s->HandleUpdate();
    }
    if (FocusedScript()) return;
    if (EquippableSystemBase* equipped = CurrentEquippedSystem.Get()) equipped->HandleUpdate();
}

// Applies the animation's own movement to the body. A focused system receives the animator and
// decides for itself; otherwise the hub moves and turns the transform directly.
void PlayerController::OnRootMotion() {
    ICharacter* character = player.Get();
    eng::Animator* anim = animator.Get();
    if (!character || !anim || !character->UseRootMotion()) return;
    if (SystemBase* focused = FocusedScript()) {
        focused->HandleOnAnimatorMove(*anim);
        return;
    }
    eng::Vec3 delta = anim->deltaPosition();
    // Compares squared lengths to spare a root. Steps below the threshold are dropped, so tiny
    // animation jitter does not make the body creep; the rotation is applied regardless.
    if (eng::Dot(delta, delta) >= SystemBase::kMinRootMotionSqr)
        transform().SetPosition(transform().position() + delta);
    transform().SetRotation(transform().rotation() * anim->deltaRotation());
}

// Core systems are searched first, so a focused core system wins over a focused equippable one.
// Within a list the earlier entry wins.
SystemBase* PlayerController::FocusedScript() const {
    for (auto& s : CoreSystems)
        if (s && s->IsInFocus) return s.Get();
    for (auto& s : EquippableSystems)
        if (s && s->IsInFocus) return s.Get();
    return nullptr;
}

SystemState PlayerController::FocusedSystemState() const {
    SystemBase* focused = FocusedScript();
    return focused ? focused->State() : SystemState::Locomotion;
}

// Other stands for having no equipped system.
SystemState PlayerController::CurrentEquippedSystemState() const {
    EquippableSystemBase* equipped = CurrentEquippedSystem.Get();
    return equipped ? equipped->State() : SystemState::Other;
}

eng::Quat PlayerController::CameraPlanarRotation() const {
    eng::Object* camera = cameraObject.Get();
    if (!camera) return eng::Identity();
    eng::Vec3 forward = camera->transform().forward();
    // Dropping the height leaves only the heading: a camera looking along (0.6, -0.8, 0) gives a
    // rotation facing +X.
    forward.y = 0;
    return eng::LookRotation(forward);
}

// A hero without a health component counts as alive.
bool PlayerController::IsDead() const {
    QM_Core::Damagable* health = Damagable.Get();
    return health && health->CurrentHealth() <= 0;
}

// Several systems may share a state; only the first in managed order gets the state callbacks.
SystemBase* PlayerController::FirstWithState(SystemState state) const {
    for (auto& s : managedScripts)
        if (s && s->State() == state) return s.Get();
    return nullptr;
}

// Both state fields are updated before the callbacks, so a handler already reads the new state.
// Going from Locomotion to another state raises the exit on the locomotion system first, then the
// entry on the new one.
void PlayerController::SetSystemState(SystemState newState) {
    if (newState != CurrentSystemState) {
        PreviousSystemState = CurrentSystemState;
        CurrentSystemState = newState;
    }
    // At the start both fields are Locomotion, so setting Locomotion again raises nothing.
    if (newState == PreviousSystemState) return;
    if (SystemBase* exited = FirstWithState(PreviousSystemState)) exited->OnStateExited.Raise();
    if (SystemBase* entered = FirstWithState(CurrentSystemState)) entered->OnStateEntered.Raise();
}

void PlayerController::ResetState() {
    // The state being left stays readable as the previous one.
    PreviousSystemState = CurrentSystemState;
    CurrentSystemState = SystemState::Locomotion;
}

void PlayerController::UnfocusAllSystem() {
    for (auto& s : managedScripts)
        if (s) s->UnFocusScript();
}

// Focus goes first, so that no system still owns the step when the state falls back to Locomotion.
// The flags, the item and the animation follow.
void PlayerController::ResetAllStates() {
    UnfocusAllSystem();
    ResetState();
    IsInAir = false;
    isSwing = false;
    PreventRotation = false;
    PreventFallingFromLedge = false;  // Stays off until the swing system sets it again.
    if (ItemEquipper* equipper = equippableItemController.Get()) {
        // Both locks are lifted before the unequip request, so it is not made under a hold left by
        // an interrupted system.
        equipper->PreventItemSwitching = false;
        equipper->PreventItemUnEquip = false;
        equipper->UnEquipItem(false, false);
    }
    if (eng::Animator* anim = animator.Get()) anim->Play("Locomotion");
}

// Unlike ResetAllStates, this leaves the hub's flags and recorded state alone and lets each system
// reset itself through OnResetFighter.
void PlayerController::ResetPlayer(bool resetHealth) {
    for (auto& s : managedScripts)
        if (s) s->OnResetFighter();
    if (QM_Core::Damagable* health = Damagable.Get(); health && resetHealth)
        health->SetCurrentHealth(health->MaxHealth());
    if (ItemEquipper* equipper = equippableItemController.Get()) equipper->UnEquipItem(false, false);
}

bool PlayerController::IsItemEquipped() const {
    ItemEquipper* equipper = equippableItemController.Get();
    return equipper && equipper->EquippedItem;
}

void PlayerController::OnItemEquipped(EquippableItem* item) {
    // typeid of the dereferenced item gives its concrete class, which is what the systems list.
    // The null test must come first, since there is no object to ask otherwise.
    if (item) HandleItemEquipped(typeid(*item));
}

// Lets a caller limit the step to certain states: a list holding only state X runs the equipped
// system if it reports X and skips it otherwise.
void PlayerController::HandleCurrentEquippedItemUpdate(const std::vector<SystemState>& systemStates) {
    EquippableSystemBase* equipped = CurrentEquippedSystem.Get();
    if (!equipped) return;
    if (systemStates.empty() ||
        std::find(systemStates.begin(), systemStates.end(), equipped->State()) != systemStates.end())
        equipped->HandleUpdate();
}

void PlayerController::HandleCurrentEquippedItemFixedUpdate(const std::vector<SystemState>& systemStates) {
    EquippableSystemBase* equipped = CurrentEquippedSystem.Get();
    if (!equipped) return;
    if (systemStates.empty() ||
        std::find(systemStates.begin(), systemStates.end(), equipped->State()) != systemStates.end())
        equipped->HandleFixedUpdate();
}

void PlayerController::HandleItemEquipped(std::type_index itemType) {
    // Cleared before the search, so an item that no system lists leaves nothing bound instead of
    // the previous item's system.
    CurrentEquippedSystem.Reset();
    for (auto& s : EquippableSystems) {
        if (!s) continue;
        auto types = s->EquippableItems();
        if (std::find(types.begin(), types.end(), itemType) != types.end()) {
            CurrentEquippedSystem = s;
            return;
        }
    }
}

void PlayerController::HandleItemUnEquipComplete() {
    CurrentEquippedSystem.Reset();
}

// Adding a system that is already managed changes nothing, though the reorder still runs if asked
// for.
void PlayerController::Register(SystemBase& script, bool reorderScripts) {
    eng::Ref<SystemBase> ref(script);
    if (std::find(managedScripts.begin(), managedScripts.end(), ref) == managedScripts.end())
        managedScripts.push_back(ref);
    // The stable sort keeps equal priorities in their present order. A reference whose system is
    // gone counts as priority 0.
    if (reorderScripts)
        std::stable_sort(managedScripts.begin(), managedScripts.end(), [](const auto& a, const auto& b) {
            return (a ? a->Priority() : 0) > (b ? b->Priority() : 0);
        });
}

void PlayerController::Unregister(SystemBase& script) {
    // Removing a system that is not in the list has no effect.
    std::erase(managedScripts, eng::Ref<SystemBase>(script));
}

void PlayerController::FindSystems() {
    std::vector<SystemBase*> found;
    object().GetAll(found);
    std::stable_sort(found.begin(), found.end(),
                     [](SystemBase* a, SystemBase* b) { return a->Priority() < b->Priority(); });
    managedScripts.assign(found.begin(), found.end());
}

void PlayerController::StopAlignCameraForward() {
    // There is room for one saved value, so the calls go in pairs: one stop, then one reset.
    prevAlignTargetWithCameraForward = AlignTargetWithCameraForward;
    AlignTargetWithCameraForward = false;
}

void PlayerController::ResetAlignCameraForward() {
    AlignTargetWithCameraForward = prevAlignTargetWithCameraForward;
}

// Saves the pose only, with the rotation as Euler angles that RestoreState turns back into a
// quaternion.
std::unique_ptr<SaveData> PlayerController::CaptureState() {
    auto data = std::make_unique<PlayerSaveData>();
    data->position = Vector3SaveData(transform().position());
    data->rotation = Vector3SaveData(transform().eulerAngles());
    return data;
}

void PlayerController::RestoreState(const SaveData& state) {
    auto* data = dynamic_cast<const PlayerSaveData*>(&state);
    // Save data of another type is ignored and the player stays where it is.
    if (!data) return;
    transform().SetPosition(data->position.GetVector());
    transform().SetRotation(data->rotation.GetQuaternion());
    // Hands the new pose to physics at once, so queries made before the next step do not find the
    // body at its old place.
    if (auto* physics = world().module<eng::Physics>()) physics->SyncTransforms();
}

}  // namespace QM_Core
