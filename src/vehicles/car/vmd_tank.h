#pragma once
// The tank's add-on to its car drive source: while the tank is driven its turret, camera recoil and extra tyres
// are on and the car panel shows the fire button.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class VmdDriveSource;
class TankTurretController;
class TankCameraRecoil;
class TankExtraTyre;

class VmdTank : public eng::Component {
public:
    eng::Ref<VmdDriveSource> driveSource;
    eng::Ref<TankTurretController> turretController;
    eng::Ref<TankCameraRecoil> tankCameraRecoil;
    std::vector<eng::Ref<TankExtraTyre>> tankExtraTyres;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnEnterInTank();
    void OnExitInTank();

private:
    void SwitchParts(bool on);
    void ShowFireButton(bool shown);
};
