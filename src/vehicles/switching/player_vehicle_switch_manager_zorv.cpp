/*
 * Carries out the handover between hero and vehicle in a fixed order. DetectVehicle fills
 * nearbyVehicle_, and the Get In button or the G key passes it to EnterVehicle, which other code
 * can also call with a vehicle of its own. A set currentVehicle_ means a ride is on: it bars a
 * second entry and lets ExitVehicle run, with activeHandler_ kept so that the same handler ends
 * the ride. GetInVehicle and ExitFromVehicle form a separate pair that leaves this state alone.
 */
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "common/ports/velocity_guard.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "core/util/find_part.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/character_capsule.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/hud_navigation.h"
#include "engine/ui/ui_button.h"
#include "services/ads/ads_manager.h"
#include "services/remote_config/remote_configuration_setting.h"
#include "vehicles/switching/player_vehicle.h"

namespace {
eng::ComponentRegistration<PlayerVehicleSwitchManagerZorv> registration("PlayerVehicleSwitchManagerZorv");

constexpr int kFallbackEntriesPerAd = 7;  // When the remote value is 0 or less.

/// The hero's movement component, which stays switched off while he sits in a vehicle.
eng::Component* Locomotion(eng::Object& hero) {
    // ICharacter is an interface, so the cast crosses over to the component behind it. The result
    // is null when the hero has no such part.
    return dynamic_cast<eng::Component*>(hero.Get<QM_Core::ICharacter>());
}

}  // namespace

void VehicleHandlerEntry::Describe(eng::Fields& f) {
    f("type", type);
    f("handler", handler);
}

void PlayerVehicleSwitchManagerZorv::Describe(eng::Fields& f) {
    f("PlayerCamera", PlayerCamera);
    f("hudNavigation", hudNavigation);
    f("GetInBtn", GetInBtn);
    f("GetOutBtn", GetOutBtn);
    f("AdLoadingText", AdLoadingText);
    f("vehicleHandlerEntries", vehicleHandlerEntries);
    f("SuperHeroCamera", SuperHeroCamera_);
    f("SuperHeroControls", SuperHeroControls);
    f("tempVehicleEnterCountAd", tempVehicleEnterCountAd, {.min = 0});
    // The cast picks the overload without arguments, which asks for advert counting; the bool form
    // is not offered to scene events here.
    f.Method("EnterVehicleFunc", static_cast<void (PlayerVehicleSwitchManagerZorv::*)()>(
                                     &PlayerVehicleSwitchManagerZorv::EnterVehicleFunc));
    f.Method("ExitVehicle", &PlayerVehicleSwitchManagerZorv::ExitVehicle);
    f.Method("GetInVehicle", &PlayerVehicleSwitchManagerZorv::GetInVehicle);
    f.Method("ExitFromVehicle", &PlayerVehicleSwitchManagerZorv::ExitFromVehicle);
}

void PlayerVehicleSwitchManagerZorv::OnCreate() {
    instance_.Reset(this);
    Port<IPlayerCameras>::Register(*this);
}

void PlayerVehicleSwitchManagerZorv::OnDestroy() {
    Port<IPlayerCameras>::Unregister(*this);
    if (instance_.Get() == this) instance_.Reset();
}

void PlayerVehicleSwitchManagerZorv::OnStart() {
    if (GetInBtn)
        GetInBtn->OnClick.Add(this, static_cast<void (PlayerVehicleSwitchManagerZorv::*)()>(
                                        &PlayerVehicleSwitchManagerZorv::EnterVehicleFunc));
    if (GetOutBtn) GetOutBtn->OnClick.Add(this, &PlayerVehicleSwitchManagerZorv::ExitVehicle);
    ShowGetIn(false);
    Show(GetOutBtn ? &GetOutBtn->object() : nullptr, false);
    Show(AdLoadingText.Get(), false);
    currentCamera_.Reset(HeroCamera());
    currentCameraType_ = PlayerVehicleType::SuperHero;
}

void PlayerVehicleSwitchManagerZorv::OnUpdate() {
    // Runs before the keys are read, so G cannot act on a vehicle that has just vanished.
    ForgetVanishedVehicle();
    eng::Input& input = world().input();
    // The keys follow their buttons: a button held from presses (a pausing panel open) holds its key too.
    auto pressable = [](const eng::Ref<eng::UiButton>& button) { return !button || button->interactable; };
    if (input.GetKeyDown(eng::Key::G) && nearbyVehicle_ && pressable(GetInBtn))
        EnterVehicle(nearbyVehicle_.Get(), true);
    if (input.GetKeyDown(eng::Key::E) && pressable(GetOutBtn)) ExitVehicle();
}

void PlayerVehicleSwitchManagerZorv::ForgetVanishedVehicle() {
    // A vehicle switched off or destroyed in reach (blown up beside the hero) raises no trigger exit, and its Get In
    // button would stay up beside the wreck. While driving, the remembered vehicle waits for the way out.
    if (currentVehicle_ || !nearbyVehicle_.WasSet()) return;
    // A destroyed vehicle reads as null here, although WasSet still tells that one was remembered.
    IDriveSource* nearby = nearbyVehicle_.Get();
    eng::Object* owner = nearby ? nearby->Owner() : nullptr;
    if (owner && owner->activeInHierarchy()) return;
    nearbyVehicle_.Reset();
    // Only the button shown for it: the ad-unlocked vehicle shows the same button for itself.
    if (getInShownForNearby_) ShowGetIn(false);
}

void PlayerVehicleSwitchManagerZorv::DetectVehicle(IDriveSource* vehicle) {
    if (!vehicle) return;
    // The latest contact wins: after A and then B, Get In means B.
    nearbyVehicle_.Reset(vehicle);
    ShowGetIn(true);
}

void PlayerVehicleSwitchManagerZorv::Un_DetectVehicle() {
    nearbyVehicle_.Reset();
    ShowGetIn(false);
}

void PlayerVehicleSwitchManagerZorv::EnterVehicleFunc() {
    EnterVehicle(nearbyVehicle_.Get(), true);
}

void PlayerVehicleSwitchManagerZorv::EnterVehicleFunc(bool showAd) {
    EnterVehicle(nearbyVehicle_.Get(), showAd);
}

void PlayerVehicleSwitchManagerZorv::EnterVehicle(IDriveSource* vehicle, bool showAd) {
    if (!vehicle) return;
    // Entering again while driving would save the driving music as the one to restore and count an advert.
    if (currentVehicle_) return;
    // A remembered vehicle may have exploded or been parked away since; sitting in it would hide the hero for good.
    eng::Object* owner = vehicle->Owner();
    if (!owner || !owner->activeInHierarchy()) {
        // A vehicle passed in directly may not be the remembered one; then the nearby vehicle and
        // its button stay as they are.
        if (nearbyVehicle_.Get() == vehicle) Un_DetectVehicle();
        return;
    }
    // Found before anything changes, so a kind without a handler leaves the hero on foot and no
    // ride half begun.
    IVehicleHandler* handler = GetHandler(vehicle->VehicleType());
    if (!handler) return;
    currentVehicle_.Reset(vehicle);
    activeHandler_.Reset(handler);

    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    if (hero && vehicle->DriverSeat()) SeatHero(*hero, *vehicle->DriverSeat());
    // Must precede the handler's OnEnter, because the car camera starts from this saved pose.
    if (eng::Camera* camera = HeroCamera()) {
        lastPlayerCamPos_ = camera->transform().position();
        lastPlayerCamRot_ = camera->transform().rotation();
    }
    // The vehicle becomes the current player before the handler runs, so code reached from its
    // OnEnter already finds the vehicle in that role.
    if (players) players->SetCurrentPlayer(owner);
    handler->OnEnter(*vehicle, players);

    TrackCamera(handler->_camera(), vehicle->VehicleType());
    ShowGetIn(false);
    Show(GetOutBtn ? &GetOutBtn->object() : nullptr, true);
    Show(PlayerCamera.Get(), false);
    if (showAd) HandleAdLogic();
}

void PlayerVehicleSwitchManagerZorv::ExitVehicle() {
    IDriveSource* vehicle = currentVehicle_.Get();
    if (!vehicle) return;
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    // The handler goes first, while the vehicle is still the current player and the hero still
    // sits hidden on it. StandHero then frees him from the seat.
    if (IVehicleHandler* handler = activeHandler_.Get()) handler->OnExit(*vehicle, players);

    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    if (hero) StandHero(*hero, vehicle->ExitPos());
    if (players) players->SetCurrentPlayer(hero);

    Show(PlayerCamera.Get(), true);
    // Snapping waits until the hero stands at the exit and is the current player again, so the
    // camera settles on his new place and not on the seat.
    if (auto* snap = FindPart<ICameraSnap>(PlayerCamera.Get())) snap->SnapCameraToPlayer();
    TrackCamera(HeroCamera(), PlayerVehicleType::SuperHero);
    ShowGetIn(false);
    Show(GetOutBtn ? &GetOutBtn->object() : nullptr, false);
    // Cleared at the end, so currentVehicle() still names the vehicle while the handler's OnExit
    // runs.
    currentVehicle_.Reset();
    activeHandler_.Reset();
    playervehicle_.Reset();
}

void PlayerVehicleSwitchManagerZorv::SeatHero(eng::Object& hero, eng::Transform& seat) {
    // These component switches are separate from the object's own. Activating the hero does not
    // undo them, so StandHero has to turn the parts back on as well.
    if (auto* capsule = hero.Get<eng::CharacterCapsule>()) capsule->SetEnabled(false);
    if (eng::Component* locomotion = Locomotion(hero)) locomotion->SetEnabled(false);
    hero.SetActive(false);
    hero.SetParent(&seat.object(), false);
    hero.transform().SetLocalPosition(eng::Vec3(0));
    hero.transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
}

void PlayerVehicleSwitchManagerZorv::StandHero(eng::Object& hero, eng::Transform* exitPos) {
    hero.SetParent(nullptr, true);
    // Read after detaching, which keeps his world pose: without an exit point he stands where the
    // seat had carried him.
    eng::Vec3 position = exitPos ? exitPos->position() : hero.transform().position();
    // Only the heading: after an overturned car or a banked aircraft he would otherwise stand tilted.
    float yaw = exitPos ? exitPos->eulerAngles().y : hero.transform().eulerAngles().y;
    // An exit point with pitch 10, yaw 90 and roll 20 degrees gives a turn of 90 about the up axis
    // and nothing else.
    eng::Quat upright = eng::AngleAxis(yaw, eng::kUp);
    // Awake first: the teleport and the reset start routines, which an inactive hero would never run.
    if (eng::Component* locomotion = Locomotion(hero)) locomotion->SetEnabled(true);
    if (auto* guard = dynamic_cast<eng::Component*>(hero.Get<IVelocityGuard>())) guard->SetEnabled(true);
    hero.SetActive(true);
    if (auto* mover = FindPart<IHeroMover>(&hero)) {
        mover->SetPosition(position, upright);
    } else {
        // Without a mover the pose is set directly, and the capsule is enabled afterwards so that
        // it wakes at the exit and not at the seat.
        hero.transform().SetPose(position, upright);
        if (auto* capsule = hero.Get<eng::CharacterCapsule>()) capsule->SetEnabled(true);
    }
    if (auto* controller = hero.Get<QM_Core::PlayerController>()) controller->ResetAllStates();
}

void PlayerVehicleSwitchManagerZorv::TrackCamera(eng::Camera* camera, PlayerVehicleType type) {
    // The HUD and the record change together, so both name the same camera. A null camera is
    // passed on as well.
    if (hudNavigation) hudNavigation->SetCamera(camera);
    currentCamera_.Reset(camera);
    currentCameraType_ = type;
}

IVehicleHandler* PlayerVehicleSwitchManagerZorv::GetHandler(PlayerVehicleType type) {
    // The first match decides. If its handler is gone, the result is null without a warning, and
    // later entries of the same type are not tried.
    for (const VehicleHandlerEntry& entry : vehicleHandlerEntries)
        if (entry.type == type) return entry.handler.Get();
    eng::log::Warning("[VehicleManager] No handler for: {}", eng::NameOf(type));
    return nullptr;
}

void PlayerVehicleSwitchManagerZorv::HandleAdLogic() {
    RemoteConfigurationSetting* config = RemoteConfigurationSetting::instance();
    if (!config) return;
    // With a remote value of 3 and a count of 0, entries one and two only add up, the third shows
    // the note, and the fourth hides it, sets the count back to 0 and asks for the interstitial.
    ++tempVehicleEnterCountAd;
    // The fallback is written back to the shared settings, so other readers see it too.
    if (config->GetInVehicleCountAd <= 0) config->GetInVehicleCountAd = kFallbackEntriesPerAd;
    int entriesPerAd = config->GetInVehicleCountAd;
    if (tempVehicleEnterCountAd >= entriesPerAd) Show(AdLoadingText.Get(), true);
    if (tempVehicleEnterCountAd > entriesPerAd) {
        // Reset before the ads manager is looked up, so the count starts over even when there is
        // none.
        tempVehicleEnterCountAd = 0;
        Show(AdLoadingText.Get(), false);
        if (Ads_Manager* ads = Ads_Manager::instance)
            ads->ShowInterstitialAd(!config->isPrimaryNetGetInVehicleAd, true, false);
    }
}

void PlayerVehicleSwitchManagerZorv::RegisterPlayerVehicle(PlayerVehicle* vehicle) {
    playervehicle_.Reset(vehicle);
}

void PlayerVehicleSwitchManagerZorv::GetInVehicle(eng::Object* vehicle) {
    if (!vehicle) return;
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    // currentVehicle_ is not set on this path, so ExitVehicle cannot end such a ride;
    // ExitFromVehicle does.
    if (players) players->SetCurrentPlayer(vehicle);
    Show(SuperHeroControls.Get(), false);
    Show(SuperHeroCamera_.Get(), false);
    if (eng::Object* hero = players ? players->CurrentSuperHero() : nullptr) {
        // The hero keeps his world pose and travels as a child of the vehicle, so he is later
        // released where it has carried him.
        hero->SetParent(vehicle, true);
        hero->SetActive(false);
    }
}

void PlayerVehicleSwitchManagerZorv::ExitFromVehicle() {
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    if (players) players->SetCurrentPlayer(hero);
    Show(SuperHeroControls.Get(), true);
    Show(SuperHeroCamera_.Get(), true);
    if (hero) {
        hero->SetParent(nullptr, true);
        hero->SetActive(true);
    }
}

eng::Camera* PlayerVehicleSwitchManagerZorv::HeroCamera() const {
    // Looked up at each call and not stored, so a change of PlayerCamera takes effect at once.
    eng::Object* cameraObject = PlayerCamera.Get();
    return cameraObject ? cameraObject->GetInChildren<eng::Camera>(true) : nullptr;
}

void PlayerVehicleSwitchManagerZorv::ShowGetIn(bool shown) {
    Show(GetInBtn ? &GetInBtn->object() : nullptr, shown);
    // Must change with the button: ForgetVanishedVehicle reads this flag to leave alone a Get In
    // button that was raised elsewhere.
    getInShownForNearby_ = shown;
}

void PlayerVehicleSwitchManagerZorv::Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}
