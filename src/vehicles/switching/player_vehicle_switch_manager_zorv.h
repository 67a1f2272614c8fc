#pragma once
// The one place where the hero gets into a vehicle and out again. It hides and seats him, hands the vehicle to
// the handler of its kind (camera, touch controls, driver avatar), makes the vehicle the current player, keeps
// the camera in use, and counts entries toward a gameplay interstitial.

#include <vector>

#include "common/ports/hero_parts.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/i_drive_source.h"
#include "vehicles/switching/i_vehicle_handler.h"

namespace eng {
class Camera;
class HudNavigation;
class UiButton;
}  // namespace eng

class PlayerVehicle;

/// A handler by the vehicle kind it serves.
struct VehicleHandlerEntry {
    PlayerVehicleType type = PlayerVehicleType::None;
    eng::Ref<IVehicleHandler> handler;

    void Describe(eng::Fields& f);
};

class PlayerVehicleSwitchManagerZorv : public eng::Component, public IPlayerCameras {
public:
    eng::Ref<eng::Object> PlayerCamera;  ///< The hero's orbit camera object.
    eng::Ref<eng::HudNavigation> hudNavigation;
    eng::Ref<eng::UiButton> GetInBtn;
    eng::Ref<eng::UiButton> GetOutBtn;
    eng::Ref<eng::Object> AdLoadingText;  ///< The note shown the entry before an interstitial.
    std::vector<VehicleHandlerEntry> vehicleHandlerEntries;
    eng::Ref<eng::Object> SuperHeroCamera_;   ///< "SuperHeroCamera" in content: hidden while driving.
    eng::Ref<eng::Object> SuperHeroControls;  ///< The on-foot touch panel, hidden while driving.
    int tempVehicleEnterCountAd = 0;          ///< Entries counted toward the next interstitial.

    /// The scene's switch, or nullptr.
    static PlayerVehicleSwitchManagerZorv* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    eng::Object* SuperHeroCamera() override { return SuperHeroCamera_.Get(); }

    void DetectVehicle(IDriveSource* vehicle);
    void Un_DetectVehicle();
    /// The Get In button.
    void EnterVehicleFunc();
    void EnterVehicleFunc(bool showAd);
    void EnterVehicle(IDriveSource* vehicle, bool showAd);
    void ExitVehicle();
    /// The first entry's handler for the type; nullptr (with a warning when no entry matches).
    IVehicleHandler* GetHandler(PlayerVehicleType type);
    void HandleAdLogic();
    void RegisterPlayerVehicle(PlayerVehicle* vehicle);
    /// A bare seat for scene events: no handler, no camera of a vehicle.
    void GetInVehicle(eng::Object* vehicle);
    void ExitFromVehicle();

    IDriveSource* nearbyVehicle() const { return nearbyVehicle_.Get(); }
    IDriveSource* currentVehicle() const { return currentVehicle_.Get(); }
    eng::Camera* CurrentCamera() const { return currentCamera_.Get(); }
    PlayerVehicleType CurrentCameraType() const { return currentCameraType_; }
    PlayerVehicle* playervehicle() const { return playervehicle_.Get(); }
    /// The hero camera's world pose, saved at entry; the car camera starts from it.
    eng::Vec3 _lastPlayerCamPos() const { return lastPlayerCamPos_; }
    eng::Quat _lastPlayerCamRot() const { return lastPlayerCamRot_; }

private:
    eng::Camera* HeroCamera() const;
    void ForgetVanishedVehicle();
    void SeatHero(eng::Object& hero, eng::Transform& seat);
    void StandHero(eng::Object& hero, eng::Transform* exitPos);
    void TrackCamera(eng::Camera* camera, PlayerVehicleType type);
    /// The Get In button, shown or hidden by the switch for the vehicle in reach.
    void ShowGetIn(bool shown);
    static void Show(eng::Object* object, bool shown);

    static inline eng::Ref<PlayerVehicleSwitchManagerZorv> instance_;
    eng::Ref<IDriveSource> currentVehicle_;
    eng::Ref<IVehicleHandler> activeHandler_;
    eng::Ref<IDriveSource> nearbyVehicle_;
    eng::Ref<PlayerVehicle> playervehicle_;
    eng::Ref<eng::Camera> currentCamera_;
    PlayerVehicleType currentCameraType_ = PlayerVehicleType::SuperHero;
    bool getInShownForNearby_ = false;  ///< The Get In button is up for nearbyVehicle_.
    eng::Vec3 lastPlayerCamPos_{0};
    eng::Quat lastPlayerCamRot_{1, 0, 0, 0};
};
