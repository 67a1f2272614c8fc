/*
 * Lights a wheel segment's image while the pointer is over it and switches it off afterwards,
 * leaving alone the image that QuickSwitchHandler reports as belonging to the held item.
 */
#include "core/ui/quick_switch_button.h"

#include "core/ui/quick_switch_handler.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<QuickSwitchButton> registration("QuickSwitchButton");
}

void QuickSwitchButton::Describe(eng::Fields& f) {
    f("backgroundImage", backgroundImage);
    f("highlightedBackground", highlightedBackground);
}

void QuickSwitchButton::OnEnable() {
    quickSwitchHandler.Reset(world().FindComponent<QuickSwitchHandler>());
}

// False when no handler was found, so the segment then simply follows the pointer.
bool QuickSwitchButton::IsEquippedSegment() const {
    return quickSwitchHandler && backgroundImage && quickSwitchHandler->GetEquippedItemImage() == backgroundImage.Get();
}

void QuickSwitchButton::OnPointerEnter(const eng::PointerEvent&) {
    eng::UiImage* image = backgroundImage.Get();
    if (!image || IsEquippedSegment()) return;
    // Set on each entry because the handler recolours its segment images too.
    image->color = highlightedBackground;
    image->SetEnabled(true);
}

void QuickSwitchButton::OnPointerExit(const eng::PointerEvent&) {
    eng::UiImage* image = backgroundImage.Get();
    if (!image || IsEquippedSegment()) return;
    image->SetEnabled(false);
}

}  // namespace QM_Core
