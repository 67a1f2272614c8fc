#pragma once
// The drive source of the vehicles that settle before they park: the motorbike, the helicopter and the aeroplane.
// At entry it seats the driver avatar, switches the vehicle's controllers on and plays the driving music; on
// leaving it damps the body, stops the engine and shows the stand collider at once, and switches the controllers
// off after a delay. Once the hero has walked far enough away, the vehicle is put away. Each kind fills in its
// own controllers, delay and extras.

#include "vehicles/switching/drive_source_base.h"

class SettlingDriveSource : public DriveSourceBase {
public:
    void Describe(eng::Fields& f) override;
    void OnStart() override;

    /// The vehicle's own transform when cameraTarget is unset.
    eng::Transform* CameraTarget() override;

    void Enter(eng::Object* driver) override;
    void Exit() override;
    void EnableControl() override;
    void DisableControl() override;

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
    /// A departure left the engine stopping; entering again takes that back.
    virtual void CancelEngineStop() {}

    /// Shows or hides the gun buttons of an aircraft's panel from its guns' switches.
    static void ShowGunButtons(class IVehicleGuns* guns, eng::Object* machineGunBtn, eng::Object* missileGunBtn);
    static void Switch(eng::Component* component, bool enabled);

private:
    eng::Routine DisableControlRoutine(float delay);
    void Park();

    eng::RoutineHandle disableRoutine_;
};
