#pragma once
// The aeroplane's drive source: taking it switches the flight model, guns and ground detector on and hides the
// pilot's seat (the pilot is not seen in flight); leaving stops the engine at once and switches them off two
// seconds later.

#include "engine/scene/ref.h"
#include "vehicles/switching/settling_drive_source.h"

class IAirplaneFlight;
class IVehicleGuns;

namespace Skarn {
class GroundDetector;
}

class AirplaneDriveSource : public SettlingDriveSource {
public:
    eng::Ref<IAirplaneFlight> airplaneController;
    eng::Ref<IVehicleGuns> gunController;
    eng::Ref<Skarn::GroundDetector> groundDetector;
    eng::Ref<eng::Object> AirplaneStandCollider;
    float disableDelay = 2;  ///< s from leaving to the controllers' switching off.

    void Describe(eng::Fields& f) override;
    PlayerVehicleType VehicleType() const override { return PlayerVehicleType::Airplane; }

protected:
    eng::Object* StandCollider() const override { return AirplaneStandCollider.Get(); }
    float DisableDelay() const override { return disableDelay; }
    void EntryExtra(eng::Object* driver) override;
    void ShowGunButtons() override;
    void ControllersOn() override;
    void ExitExtra() override;
    void EngineStop() override;
    void ControllersOff() override;
};
