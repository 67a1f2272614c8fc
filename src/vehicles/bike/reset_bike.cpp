/*
 * Connects two buttons to the bike that the switcher holds as current, asking for it at each click
 * so that a change of bike needs no rewiring.
 */
#include "vehicles/bike/reset_bike.h"

#include "engine/data/fields.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_button.h"
#include "vehicles/bike/bike_switcher.h"
#include "vehicles/bike/ragdoll_activator.h"
#include "vehicles/bike/tulmen_bike_controller.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<ResetBike> registration("ResetBike");
}

void ResetBike::Describe(eng::Fields& f) {
    f("bikeSwitcher", bikeSwitcher);
    f("UnRagdollBikeButton", UnRagdollBikeButton);
    f("resetBikeButton", resetBikeButton);
    f.Method("UnRagdollBike", &ResetBike::UnRagdollBike);
    f.Method("ResetCurrentBike", &ResetBike::ResetCurrentBike);
}

void ResetBike::OnStart() {
    if (UnRagdollBikeButton) UnRagdollBikeButton->OnClick.Add(this, &ResetBike::UnRagdollBike);
    if (resetBikeButton) resetBikeButton->OnClick.Add(this, &ResetBike::ResetCurrentBike);
}

// Taken off again so that a button outliving this component doesn't call into it.
void ResetBike::OnDestroy() {
    if (UnRagdollBikeButton) UnRagdollBikeButton->OnClick.RemoveAll(this);
    if (resetBikeButton) resetBikeButton->OnClick.RemoveAll(this);
}

void ResetBike::UnRagdollBike() {
    TulmenBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    // A missing switcher, bike or activator ends quietly here, and ReEnableBike itself ignores a
    // bike that hasn't crashed.
    if (RagdollActivator* crash = bike ? bike->bikeReferences.ragdollActivator.Get() : nullptr) crash->ReEnableBike();
}

void ResetBike::ResetCurrentBike() {
    TulmenBikeController* bike = bikeSwitcher ? bikeSwitcher->GetCurrentBike() : nullptr;
    if (!bike) return;
    // Works on a bike that hasn't crashed too, so the body is stopped here and not left to
    // ReEnableBike.
    if (eng::RigidBody* body = bike->bikeReferences.BikeRb.Get()) {
        body->SetVelocity(eng::Vec3(0));
        body->SetAngularVelocity(eng::Vec3(0));
    }
    if (eng::Transform* rotator = bike->bikeReferences.Rotator.Get()) rotator->SetLocalRotation(eng::Identity());
    // The position is local: the start is the origin of the bike's parent, or of the world if it
    // has none.
    bike->transform().SetLocalPosition(eng::Vec3(0));
    // Comes last, so a crashed bike is switched on again already in its place.
    if (RagdollActivator* crash = bike->bikeReferences.ragdollActivator.Get()) crash->ReEnableBike();
}

}  // namespace Tulmen_Pro
