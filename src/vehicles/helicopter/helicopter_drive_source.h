#pragma once
// The helicopter's drive source: taking it starts its engine and switches its flight, guns and ground detector
// on; leaving stops the engine at once and switches them off two seconds later.

#include "engine/scene/ref.h"
#include "vehicles/switching/settling_drive_source.h"

class IVehicleGuns;

namespace Skarn {
class GroundDetector;
class HelicopterController;
}  // namespace Skarn

class HelicopterDriveSource : public SettlingDriveSource {
public:
    eng::Ref<Skarn::HelicopterController> helicopterController;
    eng::Ref<IVehicleGuns> gunController;
    eng::Ref<Skarn::GroundDetector> groundDetector;
    eng::Ref<eng::Object> HeliStandCollider;
    float disableDelay = 2;  ///< s from leaving to the controllers' switching off.

    void Describe(eng::Fields& f) override;
    PlayerVehicleType VehicleType() const override { return PlayerVehicleType::Helicopter; }

protected:
    eng::Object* StandCollider() const override { return HeliStandCollider.Get(); }
    float DisableDelay() const override { return disableDelay; }
    void ShowGunButtons() override;
    void ControllersOn() override;
    void EngineStop() override;
    void ControllersOff() override;
};
