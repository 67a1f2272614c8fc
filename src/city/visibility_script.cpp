/*
 * Turns the renderer's visibility callbacks into two flags that IsNotInView reads.
 */
#include "city/visibility_script.h"

#include "engine/scene/registry.h"

namespace Trov::UrbanSystem::Internal {

namespace {
eng::ComponentRegistration<VisibilityScript> registration("VisibilityScript");
}

void VisibilityScript::OnVisible() {
    _readyToRemove = false;
    _neverBeenVisible = false;
}

void VisibilityScript::OnInvisible() {
    _readyToRemove = true;
}

// Back to the never-seen state, which counts as out of view until OnVisible comes.
void VisibilityScript::Reset() {
    _readyToRemove = false;
    _neverBeenVisible = true;
}

}  // namespace Trov::UrbanSystem::Internal
