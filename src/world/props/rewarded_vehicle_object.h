#pragma once
// A parked vehicle that is taken by watching a reward video. The wrapper keeps the vehicle's own get-in trigger
// off and offers the video from a trigger of its own; after the video the hero is seated straight away, and on
// the vehicle's first entry, by whatever path, the wrapper hands it over to the world and switches itself off.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Collider;
class UiButton;
}  // namespace eng

class IDriveSource;
class PlayerVehicleSwitchManagerZorv;
class VehicleTriggerCollider;

namespace OpenWorldZorv {

class RewardedVehicleObject : public eng::Component {
public:
    static constexpr float kStartWait = 0.5f;  ///< s of game time.

    /// The object whose component drives the vehicle; read at start unless driveSource is set.
    eng::Ref<eng::Object> DriveSourceVehicle;
    eng::Ref<IDriveSource> driveSource;
    /// The wrapper's own trigger around the vehicle.
    eng::Ref<eng::Collider> collider;
    bool isRewarded = true;
    /// Decoration shown while the vehicle waits for its video.
    std::vector<eng::Ref<eng::Object>> ExtrasObjects;
    std::vector<eng::Ref<eng::Object>> PlayerVehicles;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void ShowRewardedBtn();
    void HideRewardedBtn();
    /// The watch-video button while the hero is inside.
    void WatchVideoToGetVehicle();
    void OnVideoWatched();
    void OnVehicleEnter();
    /// Half a second's wait, and nothing more.
    eng::Routine StartRoutine();
    using eng::Component::StartRoutine;

    bool playerInsideTrigger() const { return playerInsideTrigger_; }
    VehicleTriggerCollider* triggerCollider() const { return triggerCollider_.Get(); }

private:
    eng::UiButton* HudRewardedBtn() const;
    void ShowGetInBtn(bool shown) const;

    eng::Ref<PlayerVehicleSwitchManagerZorv> vehicleSwitchManager_;
    eng::Ref<eng::UiButton> cachedRewardedBtn_;
    eng::Ref<VehicleTriggerCollider> triggerCollider_;
    eng::Ref<eng::Object> hero_;  ///< Who is inside the trigger, while someone is.
    bool playerInsideTrigger_ = false;
    bool subscribed_ = false;
};

}  // namespace OpenWorldZorv
