/*
 * Registers the held hook as a component and adds the rope's tie point to the fields its base
 * class describes.
 */
#include "traversal/swing/swing_hook_object.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_SwingSystem {
namespace {
eng::ComponentRegistration<SwingHookObject> registration("SwingHookObject");
}

void SwingHookObject::Describe(eng::Fields& f) {
    EquippableItemObject::Describe(f);
    f("ropeHookPoint", ropeHookPoint);
}

}  // namespace QM_SwingSystem
