/*
 * Enabling starts a delayed call that switches the object off.
 */
#include "world/weather/auto_disable.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<AutoDisable> registration("AutoDisable");
}

void AutoDisable::Describe(eng::Fields& f) {
    f("disableAfterSeconds", disableAfterSeconds, {.unit = "s", .min = 0});
}

void AutoDisable::OnEnable() {
    CallLater("Disable", disableAfterSeconds, &AutoDisable::Disable);
}

// Drops the pending call, so an object switched off early gets its full time when it comes on
// again.
void AutoDisable::OnDisable() {
    CancelCall("Disable");
}

void AutoDisable::Disable() {
    object().SetActive(false);
}
