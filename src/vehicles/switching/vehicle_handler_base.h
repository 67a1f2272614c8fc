#pragma once
// What every vehicle kind's handler does on entry and exit around its own steps: the hero's camera and touch
// controls go away while driving and come back after.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/i_vehicle_handler.h"

class VehicleHandlerBase : public eng::Component, public IVehicleHandler {
public:
    eng::Ref<eng::Camera> CameraObj;

    void Describe(eng::Fields& f) override;
    eng::Camera* _camera() override { return CameraObj.Get(); }
    void OnEnter(IDriveSource& vehicle, ICurrentPlayer* pm) override;
    void OnExit(IDriveSource& vehicle, ICurrentPlayer* pm) override;

    /// The switch's hero camera and on-foot controls.
    eng::Object* SuperHeroCamera() const;
    eng::Object* SuperHeroControls() const;

protected:
    virtual void OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) = 0;
    virtual void OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) = 0;

    /// Makes the handler's driver figure from the hero's template on first use and keeps it, deactivated.
    static void CreateDriverOnce(eng::Ref<eng::Object>& driver, eng::Object* avatarTemplate);
};
