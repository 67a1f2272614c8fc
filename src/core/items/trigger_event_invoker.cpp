/*
 * Turns trigger callbacks into two events, passing on only those where the other collider's object
 * has the chosen tag.
 */
#include "core/items/trigger_event_invoker.h"

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<TriggerEventInvoker> registration("TriggerEventInvoker");
}  // namespace

void TriggerEventInvoker::Describe(eng::Fields& f) {
    f("objectTag", objectTag);
    f("onEnter", onEnter);
    f("onExit", onExit);
}

void TriggerEventInvoker::OnTriggerEnter(eng::Collider& other) {
    if (other.object().CompareTag(objectTag)) onEnter.Raise();
}

// No occupants are counted: with two matching objects inside, the first to leave already raises
// onExit.
void TriggerEventInvoker::OnTriggerExit(eng::Collider& other) {
    if (other.object().CompareTag(objectTag)) onExit.Raise();
}

}  // namespace QM_Core
