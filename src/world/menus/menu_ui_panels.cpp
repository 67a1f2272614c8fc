/*
 * Moves the highlight between tabs by hiding all listed selectors and then showing the chosen one,
 * with a click sound if the main menu exists.
 */
#include "world/menus/menu_ui_panels.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "world/menus/main_menu_manager_zorv.h"

namespace {
eng::ComponentRegistration<MenuUIPanels> registration("MenuUIPanels");
}  // namespace

void MenuUIPanels::Describe(eng::Fields& f) {
    f("Selectors", Selectors);
    f.Method("ShowSelector", &MenuUIPanels::ShowSelector);
}

void MenuUIPanels::ShowSelector(eng::Object* selector) {
    if (MainMenuManagerZorv* menu = MainMenuManagerZorv::instance()) menu->PlayClickSfx();
    for (const auto& other : Selectors)
        if (other) other->SetActive(false);
    // Must follow the loop, which also hides the chosen one; null leaves no tab marked.
    if (selector) selector->SetActive(true);
}
