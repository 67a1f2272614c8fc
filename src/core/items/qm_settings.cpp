/*
 * Completes the scene's ground mask at creation and publishes the component through the static
 * `i`.
 */
#include "core/items/qm_settings.h"

#include "common/game_debug_zorv.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<QMSettings> registration("QMSettings");
}

void QMSettings::Describe(eng::Fields& f) {
    f("groundLayer", groundLayer);
}

void QMSettings::OnCreate() {
    if (LayerExists("Ledge"))
        AddLayer("Ledge");
    else
        GameDebugZorv::LogWarning("[QMSettings] no layer named Ledge to count as ground");
    if (LayerExists("Hotspot")) AddLayer("Hotspot");
    // A component created later replaces an earlier one here.
    i.Reset(this);
    // The engine's UI reads pointers itself; there is no input module to add to it.
    eventSystem = world().module<eng::UiModule>();
}

bool QMSettings::LayerExists(std::string_view layerName) const {
    return world().layers().Index(layerName) >= 0;
}

// Sets one bit and keeps the rest: index 3 turns mask 1 into 9. Callers check LayerExists first,
// since a negative index is no valid shift count.
void QMSettings::AddLayer(std::string_view layerName) {
    groundLayer |= 1u << world().layers().Index(layerName);
}

}  // namespace QM_Core
