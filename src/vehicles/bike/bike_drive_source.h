#pragma once
// The motorbike's drive source: taking it wires the rider figure to the bike and switches the bike's model,
// crash ragdoll, input and wheels on; leaving winds the engine down at once and switches them off a second later.

#include <vector>

#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"
#include "vehicles/switching/settling_drive_source.h"

namespace eng {
class RaycastWheel;
}

class IBikeInput;
class IBikeModel;
class IBikePoseTargets;
class IBikeRagdoll;

class BikeDriveSource : public SettlingDriveSource {
public:
    eng::Ref<IBikeModel> bikeController;
    eng::Ref<IBikeRagdoll> ragdoll;  ///< Found on the same object when not set.
    eng::Ref<IBikeInput> bikeInput;  ///< Found on the same object when not set.
    eng::Ref<eng::Object> BikeStandCollider;
    std::vector<eng::Ref<eng::RaycastWheel>> _wheelColliders;
    eng::Ref<IBikePoseTargets> animationtarget;  ///< The rider's pose targets on this bike.
    float disableDelay = 1;                      ///< s from leaving to the controllers' switching off.
    float engineWindDownSeconds = 1;             ///< s for the engine's pitch to fall to nothing.

    void Describe(eng::Fields& f) override;
    PlayerVehicleType VehicleType() const override { return PlayerVehicleType::Bike; }

protected:
    eng::Object* StandCollider() const override { return BikeStandCollider.Get(); }
    float DisableDelay() const override { return disableDelay; }
    void StartSteps() override;
    void EntryExtra(eng::Object* driver) override;
    void ControllersOn() override;
    void EngineStop() override;
    void ControllersOff() override;
    void OnLeftBehind() override;
    void CancelEngineStop() override;

private:
    void SwitchWheels(bool enabled);
    void SwitchParts(bool enabled);

    eng::TweenHandle pitchFall_;
};
