/*
 * Fills one row of the code list from a vehicle record, passing over widgets that are not
 * assigned.
 */
#include "world/phone/cheat_code_bar_ui.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_picture.h"
#include "engine/ui/ui_text.h"
#include "world/phone/cheat_code_database.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CheatCodeBarUi> registration("CheatCodeBarUi");
}

void CheatCodeBarUi::Describe(eng::Fields& f) {
    f("CheatItemNameText", CheatItemNameText);
    f("CheatItemRenderImg", CheatItemRenderImg);
    f("CheatItemCodeText", CheatItemCodeText);
}

void CheatCodeBarUi::InitializeUI(const VehicleData& data) {
    if (CheatItemNameText) CheatItemNameText->text = data.vehicleName;
    // The tag colours the code alone; the label before it keeps the text's own colour.
    if (CheatItemCodeText) CheatItemCodeText->text = "Code :<color=yellow>" + data.cheatCode + "</color>";
    // An empty icon path clears the texture, so the row does not keep a picture copied from its
    // prefab.
    if (CheatItemRenderImg)
        CheatItemRenderImg->texture = data.icon.empty() ? nullptr : eng::LoadUiPicture(world(), data.icon);
}

}  // namespace OpenWorldZorv
