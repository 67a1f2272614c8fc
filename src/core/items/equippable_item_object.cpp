/*
 * Switches an item object between held and loose physics. Enabling it fills in a missing body and
 * collider, then puts it in the held state through HandlePhysics, which other code can call to
 * release it.
 */
#include "core/items/equippable_item_object.h"

#include <vector>

#include "core/items/equippable_item.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<EquippableItemObject> registration("EquippableItemObject");
}

void EquippableItemObject::Describe(eng::Fields& f) {
    f("itemData", itemData);
    f("rb", rb);
    f("collider", collider);
    f("defaultLocalPos", defaultLocalPos, {.unit = "m"});
    f("defaultLocalRot", defaultLocalRot);
    f("EnableEquip", EnableEquip);
}

// Runs on every enable, so an object that should be loose needs HandlePhysics called after it is
// enabled, not before.
void EquippableItemObject::OnEnabling() {
    if (!rb) rb.Reset(Get<eng::RigidBody>());
    if (!collider) {
        std::vector<eng::Collider*> colliders;
        object().GetAll(colliders);
        // Triggers are skipped, so HandlePhysics does not switch them through this reference. If
        // all colliders are triggers, it stays unset.
        for (eng::Collider* c : colliders)
            if (!c->isTrigger) {
                collider.Reset(c);
                break;
            }
    }
    // Must follow the lookups, since HandlePhysics passes over a body or collider that is not set.
    HandlePhysics(false, false);
}

void EquippableItemObject::HandlePhysics(bool enable, bool enableEquip) {
    // Dynamic is the opposite of kinematic, hence the negation: enable = true gives isKinematic =
    // false.
    if (eng::RigidBody* body = rb.Get()) body->isKinematic = !enable;
    if (eng::Collider* c = collider.Get()) c->SetEnabled(enable);
    EnableEquip = enableEquip;
}

}  // namespace QM_ThirdPerson
