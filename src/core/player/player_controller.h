#pragma once
// The player's hub. The hero carries several character systems side by side; the hub keeps them in the order the
// content gives, and on every physics step, every frame and every root-motion step runs the focused one, or, while
// none is focused, offers the step to each enabled core system in turn (any may take focus from inside its handler).
// It records the player's coarse state, binds the system that serves the held item, and relays the systems'
// camera requests to the orbit camera.

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "core/player/player_save_data.h"
#include "core/player/qm_camera_type.h"
#include "core/player/system_base.h"
#include "core/util/savable.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace eng {
class Animator;
class Object;
}  // namespace eng

namespace QM_ThirdPerson {
class CameraSettings;
class EquippableItem;
class ItemEquipper;
struct RecoilInfo;
}  // namespace QM_ThirdPerson

namespace QM_Core {

class Damagable;
class ICharacter;
using QM_ThirdPerson::EquippableItem;
using QM_ThirdPerson::ItemEquipper;

class PlayerController : public eng::Component, public ISavable {
public:
    /// The systems in dispatch order. Content lists them by class name; they live on the same object.
    std::vector<eng::Ref<SystemBase>> managedScripts;
    std::vector<eng::Ref<SystemBase>> CoreSystems;  ///< Built at creation: the entries that are not equippable.
    std::vector<eng::Ref<EquippableSystemBase>> EquippableSystems;  ///< Built at creation.
    std::map<SystemState, eng::Ref<SystemBase>> systems;            ///< Filled before the first frame.

    SystemState CurrentSystemState = SystemState::Locomotion;
    SystemState PreviousSystemState = SystemState::Locomotion;

    QMCameraType CameraType = QMCameraType::ThirdPerson;  ///< Written by the orbit camera.
    eng::Event<QMCameraType> OnCameraTypeChanged;

    /// While set, locomotion keeps the body's rotation instead of turning toward the movement.
    bool AlignTargetWithCameraForward = false;
    bool prevAlignTargetWithCameraForward = false;

    eng::Ref<eng::Object> cameraObject;  ///< The main camera's object when empty at creation.
    QM_ThirdPerson::CameraSettings* CurrentCameraSettings = nullptr;  ///< Written by the orbit camera.
    eng::Ref<eng::Animator> animator;
    eng::Ref<ItemEquipper> equippableItemController;
    eng::Ref<ICharacter> player;
    eng::Ref<QM_Core::Damagable> Damagable;

    eng::Event<float, float> OnStartCameraShake;  ///< amount, duration (s)
    eng::Event<eng::Vec3> CameraLookAtPoint;      ///< A world point to turn the camera toward.
    /// Forces camera settings; nullptr gives control back to the state-based settings.
    eng::Event<QM_ThirdPerson::CameraSettings*> SetCustomCameraState;
    eng::Event<const QM_ThirdPerson::RecoilInfo&> CameraRecoil;
    eng::Event<float, float> OnLand;  ///< amount, duration (s)
    eng::Event<> OnJump;              ///< A standing vertical jump started.
    eng::Event<> OnCameraLateUpdate;  ///< The orbit camera has placed itself this frame.

    bool IsInAir = false;  ///< Written by locomotion every frame.
    bool isSwing = false;
    bool PreventRotation = false;
    bool PreventFallingFromLedge = true;  ///< With locomotion's own setting, switches the ledge guard on.
    bool PreventCameraShake = false;
    bool PreventVerticalJump = false;

    eng::Ref<EquippableSystemBase> CurrentEquippedSystem;  ///< Serves the item in the hands.

    /// Before every other component's hooks.
    PlayerController() { SetOrder(-20); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnRootMotion() override;

    SystemState DefaultSystemState() const { return SystemState::Locomotion; }
    /// The first focused core system, else the first focused equippable system, else nullptr.
    SystemBase* FocusedScript() const;
    /// Locomotion while nothing is focused.
    SystemState FocusedSystemState() const;
    SystemState CurrentEquippedSystemState() const;
    /// Along the camera's forward, levelled.
    eng::Quat CameraPlanarRotation() const;
    bool IsDead() const;

    /// Records a new player state and raises the systems' state callbacks.
    void SetSystemState(SystemState newState);
    /// Back to Locomotion without callbacks.
    void ResetState();
    void UnfocusAllSystem();
    /// Full reset after the hero was taken out of play (vehicle exit, arena start).
    void ResetAllStates();
    /// Resets every system and, with resetHealth, refills health.
    void ResetPlayer(bool resetHealth);
    /// Runs the equipped system's step when `systemStates` is empty or holds its state.
    void HandleCurrentEquippedItemUpdate(const std::vector<SystemState>& systemStates);
    void HandleCurrentEquippedItemFixedUpdate(const std::vector<SystemState>& systemStates);

    /// The item equipper's OnEquip: the first equippable system that lists exactly this item type, else none.
    void HandleItemEquipped(std::type_index itemType);
    /// The item equipper holds an item.
    bool IsItemEquipped() const;
    /// The item equipper's OnUnEquipComplete.
    void HandleItemUnEquipComplete();

    void Register(SystemBase& script, bool reorderScripts);
    void Unregister(SystemBase& script);
    /// Every system of the object, lowest priority first.
    void FindSystems();

    void StopAlignCameraForward();
    void ResetAlignCameraForward();

    std::unique_ptr<SaveData> CaptureState() override;
    void RestoreState(const SaveData& state) override;
    std::type_index GetSavaDataType() const override { return typeid(PlayerSaveData); }

private:
    void OnItemEquipped(EquippableItem* item);
    void ResolveManagedScripts();
    void SplitSystems();
    SystemBase* FirstWithState(SystemState state) const;
    bool DispatchBlocked() const;
    void DispatchFixedStep();
    void DispatchUpdate();

    std::vector<std::string> managedScriptNames_;
};

}  // namespace QM_Core
