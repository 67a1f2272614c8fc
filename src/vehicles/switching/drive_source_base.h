#pragma once
// What every drive source shares: the seat, exit point and camera target, the three events, the seated driver,
// the music saved at entry, and the watch that puts a left vehicle away once the hero has walked far enough.
// Each kind says what it switches on and off, and in which order, around these steps.

#include "common/audio/game_music_state.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/i_drive_source.h"

class DriveSourceBase : public eng::Component, public IDriveSource {
public:
    eng::Ref<eng::RigidBody> _rb;
    eng::Ref<eng::Transform> driverSeat;
    eng::Ref<eng::Transform> exitPos;
    eng::Ref<eng::Transform> cameraTarget;
    float _exitDisableDistance = 80;  ///< m from the hero at which a left vehicle is put away.
    float _checkInterval = 0.5f;      ///< s between looks at that distance.
    eng::Event<> OnEnter_;
    eng::Event<> OnExit_;
    eng::Event<> OnVehicleDestroy_;

    eng::Object* Owner() override { return &object(); }
    eng::RigidBody* rb() override { return _rb.Get(); }
    eng::Transform* DriverSeat() override { return driverSeat.Get(); }
    eng::Transform* ExitPos() override { return exitPos.Get(); }
    bool IsOccupied() const override { return currentDriver_.Get() != nullptr; }
    bool IsDrivenByPlayer() const override { return isDrivenByPlayer_; }

    void OnVehicleDestroyFunc() override;
    eng::Event<>& OnVehicleDestroy() override { return OnVehicleDestroy_; }
    eng::Event<>& OnEnter() override { return OnEnter_; }
    eng::Event<>& OnExit() override { return OnExit_; }

    eng::Object* currentDriver() const { return currentDriver_.Get(); }
    OpenWorldZorv::GameMusicState currentMusicState() const { return currentMusicState_; }
    bool isWatchingDistance() const { return exitCheck_.Running(); }

protected:
    /// Keeps the driver (may be none) and sits him on the driver seat, or on the vehicle without one.
    void SeatDriver(eng::Object* driver);
    /// Takes the seated driver off and switches him off.
    void UnseatDriver();
    /// Saves the music state and switches to the driving music.
    void StartDrivingMusic();
    /// Gives back the music state saved at entry.
    void RestoreMusic();
    /// Starts the distance watch afresh on the current hero, whom the switch places beside the vehicle next.
    void WatchHero();
    void StopWatch();
    /// Left far enough behind, just before the vehicle is put away.
    virtual void OnLeftBehind() {}

    bool isDrivenByPlayer_ = false;

private:
    eng::Routine CheckPlayerDistance(eng::Ref<eng::Transform> watched);

    eng::Ref<eng::Object> currentDriver_;
    eng::RoutineHandle exitCheck_;
    OpenWorldZorv::GameMusicState currentMusicState_ = OpenWorldZorv::GameMusicState::FreeRoam;
};
