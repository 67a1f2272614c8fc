/*
 * Registers the skin button component and exposes its picture and selector frame as fields for the
 * selection screen to use.
 */
#include "world/menus/character_selection_btn.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_image.h"

namespace {
eng::ComponentRegistration<CharacterSelectionBtn> registration("CharacterSelectionBtn");
}  // namespace

void CharacterSelectionBtn::Describe(eng::Fields& f) {
    f("img", img);
    f("Selector", Selector);
}
