/*
 * Adds a message to what the base hotspot stores and shows as its prompt.
 */
#include "core/items/message_hotspot.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<MessageHotspot> registration("MessageHotspot");
}

void MessageHotspot::Describe(eng::Fields& f) {
    Hotspot::Describe(f);
    f("message", message);
}

void MessageHotspot::ShowIndicator(bool state) {
    Hotspot::ShowIndicator(state);
    // Runs after the base call and for either state.
    SetPromptText(message);
}

}  // namespace QM_Core
