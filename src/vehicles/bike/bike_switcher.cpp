/*
 * One entry of a list of bikes is kept active, together with its camera, while the others are
 * switched off. currentBikeIndex is the shared state: OnCreate hides the whole list and shows that
 * entry, and the two switch methods hide it, move the index with wrap-around and show the new one.
 * EnableBike and DisableBike ignore bad indices and unset entries and leave currentBikeIndex
 * alone, so calling them directly does not change what GetCurrentBike returns.
 */
#include "vehicles/bike/bike_switcher.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_button.h"
#include "vehicles/bike/ragdoll_activator.h"
#include "vehicles/bike/tulmen_bike_controller.h"
#include "vehicles/bike/tulmen_camera_controller.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<BikeSwitcher> registration("BikeSwitcher");

CameraController* CameraOf(TulmenBikeController& bike) {
    return bike.bikeReferences.cameraController.Get();
}

}  // namespace

void BikeSwitcher::Describe(eng::Fields& f) {
    f("bikes", bikes);
    f("nextBikeButton", nextBikeButton);
    f("previousBikeButton", previousBikeButton);
    f("currentBikeIndex", currentBikeIndex, {.min = 0});
    f.Method("SwitchToNextBike", &BikeSwitcher::SwitchToNextBike);
    f.Method("SwitchToPreviousBike", &BikeSwitcher::SwitchToPreviousBike);
}

std::string BikeSwitcher::RemovePrefix(const std::string& name, const std::string& prefix) {
    return CameraController::RemovePrefix(name, prefix);
}

void BikeSwitcher::OnCreate() {
    // Hides the current bike too, so whatever was left active in the scene, the start is the same.
    for (int i = 0; i < int(bikes.size()); ++i)
        DisableBike(i);
    if (!bikes.empty()) EnableBike(currentBikeIndex);
    if (nextBikeButton) nextBikeButton->OnClick.Add(this, &BikeSwitcher::SwitchToNextBike);
    if (previousBikeButton) previousBikeButton->OnClick.Add(this, &BikeSwitcher::SwitchToPreviousBike);
}

void BikeSwitcher::OnDestroy() {
    // The handlers are bound to this object, so they have to go before it does, or a later click
    // would call into a destroyed switcher.
    if (nextBikeButton) nextBikeButton->OnClick.RemoveAll(this);
    if (previousBikeButton) previousBikeButton->OnClick.RemoveAll(this);
}

void BikeSwitcher::EnableBike(int index) {
    if (index < 0 || index >= int(bikes.size())) return;
    TulmenBikeController* bike = bikes[size_t(index)].Get();
    if (!bike) return;
    bike->object().SetActive(true);
    // Runs each time a bike is shown, including the first time from OnCreate, not only after a
    // crash. Ragdoll and camera are both optional.
    if (RagdollActivator* crash = bike->bikeReferences.ragdollActivator.Get()) crash->ReEnableBike();
    if (CameraController* camera = CameraOf(*bike)) {
        camera->object().SetActive(true);
        camera->NameAfterBike();
    }
}

void BikeSwitcher::DisableBike(int index) {
    if (index < 0 || index >= int(bikes.size())) return;
    TulmenBikeController* bike = bikes[size_t(index)].Get();
    if (!bike) return;
    bike->object().SetActive(false);
    if (CameraController* camera = CameraOf(*bike)) camera->object().SetActive(false);
}

void BikeSwitcher::SwitchToNextBike() {
    if (bikes.empty()) return;
    // Has to come before the index moves, otherwise the new bike would be hidden and the old one
    // left showing.
    DisableBike(currentBikeIndex);
    currentBikeIndex = (currentBikeIndex + 1) % int(bikes.size());
    EnableBike(currentBikeIndex);
}

void BikeSwitcher::SwitchToPreviousBike() {
    if (bikes.empty()) return;
    DisableBike(currentBikeIndex);
    const int count = int(bikes.size());
    // Adding count keeps the left side from going negative, since % in C++ keeps the sign: from
    // index 0 of 3 bikes, (0 + 3 - 1) % 3 = 2, while -1 % 3 would be -1.
    currentBikeIndex = (currentBikeIndex + count - 1) % count;
    EnableBike(currentBikeIndex);
}

// Null when the list is empty, the index is out of range or the entry is unset, so callers must
// check.
TulmenBikeController* BikeSwitcher::GetCurrentBike() const {
    if (currentBikeIndex < 0 || currentBikeIndex >= int(bikes.size())) return nullptr;
    return bikes[size_t(currentBikeIndex)].Get();
}

}  // namespace Tulmen_Pro
