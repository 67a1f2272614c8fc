/*
 * Looks up a binding's target when the call is made, then calls the method by name; a target that
 * is gone ends it silently.
 */
#include "engine/scene/binding.h"

#include "engine/data/method_table.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"

namespace eng {

void Invoke(const EventBinding& binding) {
    Object* target = binding.target.Get();
    if (!target) return;
    if (!CallMethod(*target, binding.component, binding.method, binding.argument)) {
        // Component 'Door' with method 'Open' prints 'Door.Open'; an empty component prints 'Open'
        // alone.
        log::Warning("[Event] {}: no method '{}{}{}'", target->Path(), binding.component,
                     binding.component.empty() ? "" : ".", binding.method);
    }
}

}  // namespace eng
