/*
 * Registers the gun object and describes its two references after the fields of the base item
 * object.
 */
#include "traversal/grappling/grappling_gun_object.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_GrapplingSystem {
namespace {
eng::ComponentRegistration<GrapplingGunObject> registration("GrapplingGunObject");
}

void GrapplingGunObject::Describe(eng::Fields& f) {
    EquippableItemObject::Describe(f);
    f("ropeStartPoint", ropeStartPoint);
    f("hookObject", hookObject);
}

}  // namespace QM_GrapplingSystem
