#include "vehicles/helicopter/collactable_script.h"

#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "vehicles/helicopter/gasoline.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<CollactableScript> registration("CollactableScript");

/// The tag of the collider or of the body it belongs to: the helicopter's tag sits on its root.
bool IsTagged(const eng::Collider& collider, std::string_view tag) {
    for (const eng::Object* o = &collider.object(); o; o = o->parent())
        if (o->tag() == tag) return true;
    return false;
}

}  // namespace

void CollactableScript::Describe(eng::Fields& f) {
    f("collactableType", collactableType);
    f("Amount", Amount, {.min = 0});
    f("audioClip", audioClip);
}

void CollactableScript::OnTriggerEnter(eng::Collider& other) {
    if (taken_ || !IsTagged(other, kCollectorTag)) return;
    // Several colliders of one helicopter enter together; the pickup counts once.
    taken_ = true;
    if (collactableType == CollactableType::Gasoline)
        if (Gasoline* fuel = Gasoline::Instance()) fuel->Add_Gassoline(float(Amount), audioClip);
    world().Destroy(object());
}

}  // namespace Skarn
