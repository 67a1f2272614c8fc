/*
 * Builds the phone's list of vehicle codes. A tab button leads to ShowCategory, which looks its
 * kind up in the database and passes the result to ShowCheatCode; that clears the old rows and
 * copies the row prefab once per vehicle. The rows on show are tracked in activeCheatCodeBars,
 * which is how the next change of tab finds and removes them.
 */
#include "world/phone/mobile_phone_cheat_code_panel.h"

#include "engine/data/enum_names.h"
#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "world/phone/cheat_code_bar_ui.h"
#include "world/phone/cheat_code_database.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MobilePhoneCheatCodePanel> registration("MobilePhoneCheatCodePanel");
}

void MobilePhoneCheatCodePanel::Describe(eng::Fields& f) {
    f("CarCheatBtn", CarCheatBtn);
    f("BikeCheatBtn", BikeCheatBtn);
    f("AirplaneCheatBtn", AirplaneCheatBtn);
    f("TankCheatBtn", TankCheatBtn);
    f("HeliCheatBtn", HeliCheatBtn);
    f("database", database);
    f("cheatCodePanel", cheatCodePanel);
    f("cheatCodeBarParent", cheatCodeBarParent);
    f("cheatcodebarPrefab", cheatcodebarPrefab);
    f.Method("ShowCars", &MobilePhoneCheatCodePanel::ShowCars);
    f.Method("ShowBikes", &MobilePhoneCheatCodePanel::ShowBikes);
    f.Method("ShowAirplanes", &MobilePhoneCheatCodePanel::ShowAirplanes);
    f.Method("ShowTanks", &MobilePhoneCheatCodePanel::ShowTanks);
    f.Method("ShowHelicopters", &MobilePhoneCheatCodePanel::ShowHelicopters);
}

void MobilePhoneCheatCodePanel::OnStart() {
    if (CarCheatBtn) CarCheatBtn->OnClick.Add(this, &MobilePhoneCheatCodePanel::ShowCars);
    if (BikeCheatBtn) BikeCheatBtn->OnClick.Add(this, &MobilePhoneCheatCodePanel::ShowBikes);
    if (AirplaneCheatBtn) AirplaneCheatBtn->OnClick.Add(this, &MobilePhoneCheatCodePanel::ShowAirplanes);
    if (TankCheatBtn) TankCheatBtn->OnClick.Add(this, &MobilePhoneCheatCodePanel::ShowTanks);
    if (HeliCheatBtn) HeliCheatBtn->OnClick.Add(this, &MobilePhoneCheatCodePanel::ShowHelicopters);
}

void MobilePhoneCheatCodePanel::OnDestroy() {
    for (auto* button :
         {CarCheatBtn.Get(), BikeCheatBtn.Get(), AirplaneCheatBtn.Get(), TankCheatBtn.Get(), HeliCheatBtn.Get()})
        if (button) button->OnClick.Clear();
}

// Without a database the list stays as it was; a kind the database lacks empties it.
void MobilePhoneCheatCodePanel::ShowCategory(PlayerVehicleType category) {
    if (!database) {
        eng::log::Error("CheatCodeDatabase is missing!");
        return;
    }
    if (const CategoryData* data = database->GetCategoryData(category)) {
        ShowCheatCode(*data);
        return;
    }
    eng::log::Warning("No category data found for: {}", eng::NameOf(category));
    // The old rows belong to another tab, so they go even though nothing replaces them.
    ClearOldBars();
}

void MobilePhoneCheatCodePanel::ShowCheatCode(const CategoryData& data) {
    ClearOldBars();
    if (data.vehicles.empty()) {
        eng::log::Warning("No vehicles found in category: {}", eng::NameOf(data.category));
        // Returns before the panel is activated, so an empty kind leaves its visibility unchanged.
        return;
    }
    // Without a prefab no rows are made, but the panel is still shown at the end.
    CheatCodeBarUi* prefab = cheatcodebarPrefab.Get();
    if (prefab)
        for (const VehicleData& vehicle : data.vehicles) {
            eng::Object& copy =
                eng::Instantiate(prefab->object(), cheatCodeBarParent ? &cheatCodeBarParent->object() : nullptr);
            copy.SetName(vehicle.vehicleName);
            auto* bar = copy.Get<CheatCodeBarUi>();
            // Filled before it is activated, so a copy of an inactive prefab never appears with
            // the template's text.
            bar->InitializeUI(vehicle);
            copy.SetActive(true);
            // A row left out of this list would stay on screen beside the next tab's rows.
            activeCheatCodeBars.emplace_back(bar);
        }
    if (cheatCodePanel) cheatCodePanel->SetActive(true);
}

void MobilePhoneCheatCodePanel::ClearOldBars() {
    // A row may already have been destroyed elsewhere, so each Ref is checked; emptying the list
    // afterwards makes a repeated call harmless.
    for (auto& bar : activeCheatCodeBars)
        if (bar) world().Destroy(bar->object());
    activeCheatCodeBars.clear();
}

}  // namespace OpenWorldZorv
