/*
 * Hides all the art sets and shows the next one whenever the component is enabled.
 */
#include "world/menus/new_loading_screen.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace {
eng::ComponentRegistration<NewLoadingScreen> registration("NewLoadingScreen");
}  // namespace

void NewLoadingScreen::Describe(eng::Fields& f) {
    f("LoadingSets", LoadingSets);
}

void NewLoadingScreen::OnEnable() {
    if (LoadingSets.empty()) return;
    for (const auto& set : LoadingSets)
        if (set) set->SetActive(false);
    // With 3 sets the index runs 0, 1, 2, 0; an index left by a longer list also returns to 0.
    currentIndex = currentIndex + 1 >= int(LoadingSets.size()) ? 0 : currentIndex + 1;
    if (eng::Object* set = LoadingSets[size_t(currentIndex)].Get()) set->SetActive(true);
}
