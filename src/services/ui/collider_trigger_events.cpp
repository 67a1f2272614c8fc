/*
 * Registers the component type with the engine under the name "ColliderTriggerEvents".
 */
#include "services/ui/collider_trigger_events.h"

#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<ColliderTriggerEvents> registration("ColliderTriggerEvents");
}
