/*
 * Registers the marker component by name; it has no behaviour of its own.
 */
#include "vehicles/switching/vehicle_trigger_collider.h"

#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<VehicleTriggerCollider> registration("VehicleTriggerCollider");
}
