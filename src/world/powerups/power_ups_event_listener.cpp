/*
 * Exposes a method by name to the engine's data layer and writes the object it is given to the
 * log, with "none" for a null one; nothing is spawned here.
 */
#include "world/powerups/power_ups_event_listener.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<PowerUpsEventListener> registration("PowerUpsEventListener");
}

void PowerUpsEventListener::Describe(eng::Fields& f) {
    f.Method("PowerUps_1_SpawnParticle", &PowerUpsEventListener::PowerUps_1_SpawnParticle);
}

void PowerUpsEventListener::PowerUps_1_SpawnParticle(eng::Object* object) {
    eng::log::Info("[PowerUpsEventListener] {}", object ? object->Path() : std::string("none"));
}
