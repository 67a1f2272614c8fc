#pragma once
// A drivable vehicle that does nothing when asked, for tests of what drives, counts or calls vehicles: a test's
// own vehicle derives from it and overrides only what it watches.
//
//   class CountedCar : public DriveSourceStub {
//   public:
//       int enters = 0;
//       void Enter(eng::Object*) override { ++enters; }
//   };

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "vehicles/switching/i_drive_source.h"

class DriveSourceStub : public eng::Component, public IDriveSource {
public:
    eng::Event<> destroyed, entered, left;

    PlayerVehicleType VehicleType() const override { return PlayerVehicleType::Car; }
    eng::Object* Owner() override { return &object(); }
    eng::RigidBody* rb() override { return nullptr; }
    eng::Transform* DriverSeat() override { return nullptr; }
    eng::Transform* ExitPos() override { return nullptr; }
    eng::Transform* CameraTarget() override { return nullptr; }
    bool IsOccupied() const override { return false; }
    bool IsDrivenByPlayer() const override { return false; }
    void Enter(eng::Object*) override {}
    void Exit() override {}
    void EnableControl() override {}
    void DisableControl() override {}
    void OnVehicleDestroyFunc() override {}
    eng::Event<>& OnVehicleDestroy() override { return destroyed; }
    eng::Event<>& OnEnter() override { return entered; }
    eng::Event<>& OnExit() override { return left; }
};
