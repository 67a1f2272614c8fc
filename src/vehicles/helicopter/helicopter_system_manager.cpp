/*
 * Applies the chosen control and camera types once, in OnStart, to the HUD and the two camera
 * objects. Afterwards it serves as a shared place to ask for the settings and the camera in use.
 * The canvas and both cameras are optional, and whatever is absent is skipped.
 */
#include "vehicles/helicopter/helicopter_system_manager.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/helicopter/game_canvas.h"
#include "vehicles/helicopter/helicopter_controller.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<HelicopterSystemManager> registration("HelicopterSystemManager");
}

void HelicopterSystemManager::Describe(eng::Fields& f) {
    f("controllerType", controllerType);
    f("cameraType", cameraType);
    f("gameType", gameType);
    f("ShowCockpit", ShowCockpit);
    f("ShowRadar", ShowRadar);
    f("MissilesAutoAim", MissilesAutoAim);
    f("cameraFPS", cameraFPS);
    f("cameraTPS", cameraTPS);
    f("helicopterController", helicopterController);
    f("HelicCanvas", HelicCanvas);
}

void HelicopterSystemManager::OnCreate() {
    instance_.Reset(this);
}

void HelicopterSystemManager::OnDestroy() {
    // A manager created later has taken over the instance, and that one must stay registered.
    if (instance_.Get() == this) instance_.Reset();
}

void HelicopterSystemManager::OnStart() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (canvas) {
        // The game captures the pointer for looking by itself; only the HUD's layout differs here.
        if (controllerType == ControllerType::Mobile)
            canvas->Configure_For_Mobile();
        else
            canvas->Configure_For_PCConsole();
    }
    // Exactly one of the two cameras ends up active when both are set, and the cockpit is placed
    // to match.
    if (cameraType == CameraType::Outdoor_TPS) {
        if (cameraFPS) cameraFPS->SetActive(false);
        if (cameraTPS) cameraTPS->SetActive(true);
        if (canvas) canvas->PlaceCockpit(GameCanvas::kCockpitOutside);
    } else if (cameraType == CameraType::Interior_FPS) {
        if (cameraFPS) cameraFPS->SetActive(true);
        if (cameraTPS) cameraTPS->SetActive(false);
        if (canvas) canvas->PlaceCockpit(GameCanvas::kCockpitInside);
    }
}

// Reads cameraType on each call, while the camera objects are switched only in OnStart; changing
// the type later changes this answer but not which camera is active. Returns nullptr when the
// chosen camera is unset.
eng::Transform* HelicopterSystemManager::GetCamera() const {
    eng::Object* camera = cameraType == CameraType::Interior_FPS ? cameraFPS.Get() : cameraTPS.Get();
    return camera ? &camera->transform() : nullptr;
}

}  // namespace Skarn
