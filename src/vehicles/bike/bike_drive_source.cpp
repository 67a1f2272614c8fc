/*
 * Supplies the bike's steps to the shared enter and leave sequence: parts start disabled, come on
 * together for a rider, and go off in two stages. EngineStop cuts the wheels and lets the engine's
 * pitch fall, and ControllersOff later disables the controller, ragdoll and input.
 */
#include "vehicles/bike/bike_drive_source.h"

#include "common/game_debug_zorv.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "vehicles/switching/vehicle_parts.h"

namespace {
eng::ComponentRegistration<BikeDriveSource> registration("BikeDriveSource");

// Casts across from an interface to the component that implements it; an empty reference gives
// null.
template <class I>
eng::Component* AsComponent(const eng::Ref<I>& ref) {
    return dynamic_cast<eng::Component*>(ref.Get());
}

}  // namespace

void BikeDriveSource::Describe(eng::Fields& f) {
    SettlingDriveSource::Describe(f);
    f("bikeController", bikeController);
    f("ragdoll", ragdoll);
    f("bikeInput", bikeInput);
    f("BikeStandCollider", BikeStandCollider);
    f("_wheelColliders", _wheelColliders);
    f("animationtarget", animationtarget);
    f("disableDelay", disableDelay, {.unit = "s", .min = 0});
    f("engineWindDownSeconds", engineWindDownSeconds, {.unit = "s", .min = 0});
}

void BikeDriveSource::StartSteps() {
    // An assigned part is kept; otherwise it is sought on the bike's own object.
    if (!ragdoll) ragdoll.Reset(object().Get<IBikeRagdoll>());
    Switch(AsComponent(ragdoll), false);
    if (!bikeInput) bikeInput.Reset(object().Get<IBikeInput>());
    Switch(AsComponent(bikeInput), false);
    SwitchWheels(false);
}

void BikeDriveSource::EntryExtra(eng::Object* driver) {
    IBikeRider* rider = driver ? driver->GetInChildren<IBikeRider>(true) : nullptr;
    // Without a rider, the ragdoll, targets and controller links stay as they were.
    if (!rider) return;
    if (ragdoll) ragdoll->SetCharacterAnimator(rider->RiderAnimator());
    if (animationtarget) animationtarget->AssignTargetsToController(*rider);
    rider->SetBikeController(bikeController.Get());
}

void BikeDriveSource::ControllersOn() {
    SwitchWheels(true);
    SwitchParts(true);
}

void BikeDriveSource::EngineStop() {
    eng::AudioSource* sound = bikeController ? bikeController->EngineSound() : nullptr;
    auto* tweens = world().module<eng::Tweens>();
    if (sound && tweens) {
        // An earlier fall must end first, or two tweens would write the same pitch.
        pitchFall_.Kill();
        // The callback holds a reference and checks it on every call, since the source may be gone
        // before the fall ends.
        eng::Ref<eng::AudioSource> target(sound);
        pitchFall_ = tweens->Value(
            sound->pitch, 0, engineWindDownSeconds,
            [target](float pitch) {
                if (eng::AudioSource* s = target.Get()) s->pitch = pitch;
            },
            sound);
    }
    SwitchWheels(false);
}

void BikeDriveSource::CancelEngineStop() {
    // Stops the fall where it is; the pitch reached so far is not restored here.
    pitchFall_.Kill();
}

void BikeDriveSource::ControllersOff() {
    SwitchParts(false);
}

void BikeDriveSource::OnLeftBehind() {
    GameDebugZorv::Log("Player far enough — disabling bike");
}

void BikeDriveSource::SwitchWheels(bool enabled) {
    for (auto& wheel : _wheelColliders)
        if (wheel) wheel->SetEnabled(enabled);
}

// Leaves out the wheels, which EngineStop must switch off earlier than these parts.
void BikeDriveSource::SwitchParts(bool enabled) {
    Switch(AsComponent(bikeController), enabled);
    Switch(AsComponent(ragdoll), enabled);
    Switch(AsComponent(bikeInput), enabled);
}
