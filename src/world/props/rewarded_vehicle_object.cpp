/*
 * The offer runs from the wrapper's trigger to the HUD button, from its click to the ad, and from
 * the ad's callback to the switch manager, which is told to seat the hero. The vehicle's entry
 * event then ends the offer in OnVehicleEnter. playerInsideTrigger_ is true while a hero is being
 * offered the vehicle, and subscribed_ while the entry event is listened to. The button belongs to
 * the HUD, so its click handlers are set on showing and cleared on hiding.
 */
#include "world/props/rewarded_vehicle_object.h"

#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "services/ads/ads_manager.h"
#include "vehicles/switching/i_drive_source.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"
#include "vehicles/switching/vehicle_trigger_collider.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<RewardedVehicleObject> registration("RewardedVehicleObject");

void ShowObject(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void RewardedVehicleObject::Describe(eng::Fields& f) {
    f("DriveSourceVehicle", DriveSourceVehicle);
    f("driveSource", driveSource);
    f("collider", collider);
    f("isRewarded", isRewarded);
    f("ExtrasObjects", ExtrasObjects);
    f("PlayerVehicles", PlayerVehicles);
}

// A driveSource set in the data wins over the one found on DriveSourceVehicle. With neither, it
// stops before touching either trigger or subscribing.
void RewardedVehicleObject::OnStart() {
    if (!driveSource && DriveSourceVehicle) driveSource.Reset(DriveSourceVehicle->Get<IDriveSource>());
    if (!driveSource) {
        eng::log::Error("[RewardedVehicle] No IDriveSource found! ({})", object().name());
        return;
    }
    if (collider) collider->SetEnabled(isRewarded);
    if (isRewarded) {
        // Kept so that OnVehicleEnter can switch the same trigger on again.
        triggerCollider_.Reset(GetInChildren<VehicleTriggerCollider>(true));
        if (triggerCollider_) triggerCollider_->object().SetActive(false);
    }
    driveSource->OnEnter().Add(this, &RewardedVehicleObject::OnVehicleEnter);
    subscribed_ = true;
}

void RewardedVehicleObject::OnDestroy() {
    // OnVehicleEnter may have unsubscribed already; the flag keeps the handler from being removed
    // twice.
    if (subscribed_ && driveSource) driveSource->OnEnter().Remove(this, &RewardedVehicleObject::OnVehicleEnter);
    subscribed_ = false;
    HideRewardedBtn();
}

void RewardedVehicleObject::OnTriggerEnter(eng::Collider& other) {
    // A hero can bring several colliders; once he counts as inside, further enters change nothing.
    if (!isRewarded || playerInsideTrigger_) return;
    auto* hero = other.GetInParent<QM_Core::PlayerController>(true);
    if (!hero) return;
    if (!vehicleSwitchManager_) vehicleSwitchManager_.Reset(PlayerVehicleSwitchManagerZorv::instance());
    // Without a manager nobody could be seated, so no offer is made. The flag is still false, and
    // the next enter tries again.
    if (!vehicleSwitchManager_) return;
    playerInsideTrigger_ = true;
    hero_.Reset(&hero->object());
    ShowRewardedBtn();
}

void RewardedVehicleObject::OnUpdate() {
    // A hero who gets into another vehicle here is switched off, which raises no exit; the offer leaves with him.
    if (!playerInsideTrigger_ || (hero_ && hero_->activeInHierarchy())) return;
    playerInsideTrigger_ = false;
    HideRewardedBtn();
}

void RewardedVehicleObject::OnTriggerExit(eng::Collider& other) {
    if (!playerInsideTrigger_) return;
    // Enter looks for the hero upward from the collider; this looks down from the root of its
    // hierarchy, so a collider beside the controller's branch also ends the offer.
    if (!other.object().root().GetInChildren<QM_Core::PlayerController>(true)) return;
    playerInsideTrigger_ = false;
    HideRewardedBtn();
}

eng::UiButton* RewardedVehicleObject::HudRewardedBtn() const {
    GameUiManagerZorv* hud = GameUiManagerZorv::instance();
    return hud ? hud->GetRewardedItemBtn.Get() : nullptr;
}

void RewardedVehicleObject::ShowGetInBtn(bool shown) const {
    if (vehicleSwitchManager_ && vehicleSwitchManager_->GetInBtn)
        ShowObject(&vehicleSwitchManager_->GetInBtn->object(), shown);
}

void RewardedVehicleObject::ShowRewardedBtn() {
    eng::UiButton* button = HudRewardedBtn();
    if (!button) return;
    cachedRewardedBtn_.Reset(button);
    // Leaves this wrapper's handler as the only one, so that one click cannot also claim a vehicle
    // offered earlier.
    button->OnClick.Clear();
    button->OnClick.Add(this, &RewardedVehicleObject::WatchVideoToGetVehicle);
    ShowObject(&button->object(), true);
    ShowGetInBtn(true);
}

void RewardedVehicleObject::HideRewardedBtn() {
    // Prefers the button this wrapper showed, and falls back to the HUD's current one when none is
    // held.
    eng::UiButton* button = cachedRewardedBtn_ ? cachedRewardedBtn_.Get() : HudRewardedBtn();
    if (!button) return;
    button->OnClick.Clear();
    ShowObject(&button->object(), false);
    ShowGetInBtn(false);
}

void RewardedVehicleObject::WatchVideoToGetVehicle() {
    // Without an ads manager the hero gets the vehicle at once.
    if (!Ads_Manager::instance) {
        OnVideoWatched();
        return;
    }
    // The callback may come after the wrapper is destroyed, so it holds a reference it can test
    // instead of a bare pointer.
    Ads_Manager::instance->ShowInterstitialAd([self = eng::Ref<RewardedVehicleObject>(this)] {
        if (self) self->OnVideoWatched();
    });
}

void RewardedVehicleObject::OnVideoWatched() {
    if (!vehicleSwitchManager_ || !driveSource) return;
    HideRewardedBtn();
    // The manager has to know which vehicle is meant before it is asked to enter one.
    vehicleSwitchManager_->DetectVehicle(driveSource.Get());
    vehicleSwitchManager_->EnterVehicleFunc(false);
}

// Works once: it unsubscribes first, so later entries into the vehicle no longer reach the
// wrapper.
void RewardedVehicleObject::OnVehicleEnter() {
    if (driveSource) driveSource->OnEnter().Remove(this, &RewardedVehicleObject::OnVehicleEnter);
    subscribed_ = false;
    if (triggerCollider_) triggerCollider_->object().SetActive(true);
    for (auto& extra : ExtrasObjects)
        ShowObject(extra.Get(), false);
    playerInsideTrigger_ = false;
    HideRewardedBtn();
    // Detached before the wrapper goes off; a vehicle still under it would be switched off too,
    // with the hero inside.
    if (eng::Object* owner = driveSource ? driveSource->Owner() : nullptr) owner->SetParent(nullptr, true);
    object().SetActive(false);
}

eng::Routine RewardedVehicleObject::StartRoutine() {
    co_await eng::Seconds(kStartWait);
}

}  // namespace OpenWorldZorv
