#pragma once
// The drive source of the vehicles that settle before they park: the motorbike, the helicopter and the aeroplane.
// At entry it seats the driver avatar, switches the vehicle's controllers on and plays the driving music; on
// leaving it damps the body, stops the engine and shows the stand collider at once, and switches the controllers
// off after a delay. Once the hero has walked far enough away, the vehicle is put away. Each kind fills in its
// own controllers, delay and extras.

#include "common/audio/game_music_state.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/i_drive_source.h"

class SettlingDriveSource : public eng::Component, public IDriveSource {
public:
    eng::Ref<eng::RigidBody> _rb;
    eng::Ref<eng::Transform> driverSeat;
    eng::Ref<eng::Transform> exitPos;
    eng::Ref<eng::Transform> cameraTarget;  ///< The vehicle's own transform when unset.
    float _exitDisableDistance = 80;        ///< m from the hero at which a left vehicle is put away.
    float _checkInterval = 0.5f;            ///< s between looks at that distance.
    eng::Event<> OnEnter_;
    eng::Event<> OnExit_;
    eng::Event<> OnVehicleDestroy_;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    eng::Object* Owner() override { return &object(); }
    eng::RigidBody* rb() override { return _rb.Get(); }
    eng::Transform* DriverSeat() override { return driverSeat.Get(); }
    eng::Transform* ExitPos() override { return exitPos.Get(); }
    eng::Transform* CameraTarget() override;
    bool IsOccupied() const override { return currentDriver_.Get() != nullptr; }
    bool IsDrivenByPlayer() const override { return isDrivenByPlayer_; }

    void Enter(eng::Object* driver) override;
    void Exit() override;
    void EnableControl() override;
    void DisableControl() override;
    void OnVehicleDestroyFunc() override;
    eng::Event<>& OnVehicleDestroy() override { return OnVehicleDestroy_; }
    eng::Event<>& OnEnter() override { return OnEnter_; }
    eng::Event<>& OnExit() override { return OnExit_; }

    eng::Object* currentDriver() const { return currentDriver_.Get(); }
    OpenWorldZorv::GameMusicState currentMusicState() const { return currentMusicState_; }
    bool isWatchingDistance() const { return exitCheck_.Running(); }
    /// The controllers are still to be switched off after a departure.
    bool isSettling() const { return disableRoutine_.Running(); }

protected:
    /// The collider that holds the parked vehicle.
    virtual eng::Object* StandCollider() const = 0;
    /// Seconds from leaving to the controllers' switching off.
    virtual float DisableDelay() const = 0;
    virtual void StartSteps() {}
    /// After the avatar is seated.
    virtual void EntryExtra(eng::Object* /*driver*/) {}
    virtual void ShowGunButtons() {}
    virtual void ControllersOn() = 0;
    virtual void ExitExtra() {}
    virtual void EngineStop() = 0;
    virtual void ControllersOff() = 0;
    /// Left far enough behind, just before the vehicle is put away.
    virtual void OnLeftBehind() {}
    /// A departure left the engine stopping; entering again takes that back.
    virtual void CancelEngineStop() {}

    /// Shows or hides the gun buttons of an aircraft's panel from its guns' switches.
    static void ShowGunButtons(class IVehicleGuns* guns, eng::Object* machineGunBtn, eng::Object* missileGunBtn);
    static void Switch(eng::Component* component, bool enabled);

private:
    eng::Routine DisableControlRoutine(float delay);
    eng::Routine CheckPlayerDistance(eng::Ref<eng::Transform> watched);
    void Park();
    void StopWatch();

    eng::Ref<eng::Object> currentDriver_;
    bool isDrivenByPlayer_ = false;
    eng::RoutineHandle exitCheck_;
    eng::RoutineHandle disableRoutine_;
    OpenWorldZorv::GameMusicState currentMusicState_ = OpenWorldZorv::GameMusicState::FreeRoam;
};
