/*
 * Switches the bike camera and riding controls on when the player mounts and off when he gets off.
 * Mounting prepares the rider figure before the vehicle receives it, and then gives the bike's
 * model the camera.
 */
#include "vehicles/switching/bike_vehicle_handler.h"

#include "common/ports/current_player.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "vehicles/bike/bike_drive_source.h"
#include "vehicles/switching/i_drive_source.h"
#include "vehicles/switching/vehicle_parts.h"

namespace {
eng::ComponentRegistration<BikeVehicleHandler> registration("BikeVehicleHandler");

eng::Object* ObjectOf(IFollowCamera* camera) {
    // The camera is held by its interface, so its scene object is reached by a cast to Component;
    // a null camera or one that is no component gives nullptr.
    auto* component = dynamic_cast<eng::Component*>(camera);
    return component ? &component->object() : nullptr;
}

}  // namespace

void BikeVehicleHandler::Describe(eng::Fields& f) {
    VehicleHandlerBase::Describe(f);
    f("bikeCamera", bikeCamera);
    f("bikeControls", bikeControls);
}

void BikeVehicleHandler::OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) {
    if (pm) CreateDriverOnce(bikeDriver_, pm->CurrentDriverAvatars().bike);
    if (eng::Object* camera = ObjectOf(bikeCamera.Get())) camera->SetActive(true);
    if (bikeControls) bikeControls->SetActive(true);
    if (bikeCamera && vehicle.CameraTarget()) bikeCamera->SetFollowTarget(vehicle.CameraTarget());
    vehicle.Enter(bikeDriver_.Get());
    // Only a BikeDriveSource carries a model to receive the camera; for another source the steps
    // above are enough.
    if (auto* bike = dynamic_cast<BikeDriveSource*>(&vehicle))
        if (IBikeModel* model = bike->bikeController.Get())
            model->SetCameraController(dynamic_cast<eng::Component*>(bikeCamera.Get()));
}

void BikeVehicleHandler::OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* /*pm*/) {
    if (eng::Object* camera = ObjectOf(bikeCamera.Get())) camera->SetActive(false);
    if (bikeControls) bikeControls->SetActive(false);
    vehicle.Exit();
}
