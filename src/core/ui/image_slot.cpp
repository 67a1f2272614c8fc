/*
 * Draws one entry of a selector by recolouring its background image or swapping the picture, and
 * passes clicks and pointer moves on to the callbacks given in Init. OnCreate must run first,
 * since it records the normal look and finds the button that Init connects. Selection state
 * arrives through OnSelectionChanged, while the pointer handlers draw hover at once.
 */
#include "core/ui/image_slot.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"

namespace QM_Util {
namespace {
eng::ComponentRegistration<ImageSlot> registration("ImageSlot");
}

void ImageSlot::Describe(eng::Fields& f) {
    f("highlightAction", highlightAction);
    f("highlightedBackground", highlightedBackground);
    f("selectedBackground", selectedBackground);
    f("selectedColor", selectedColor);
    f("highlightedColor", highlightedColor);
    f("useCustomBackgroundImage", useCustomBackgroundImage);
    f("backgroundImage", backgroundImage);
}

void ImageSlot::OnCreate() {
    if (!backgroundImage) backgroundImage.Reset(Get<eng::UiImage>());
    button.Reset(Get<eng::UiButton>());
    if (eng::UiImage* image = backgroundImage.Get()) {
        normalColor = image->color;
        normalBackground = image->picture;
    }
}

void ImageSlot::Init(SelectorBase* owner, int itemIndex, IndexCallback clicked, IndexCallback pointerEnter,
                     IndexCallback pointerExit) {
    selector.Reset(owner);
    index = itemIndex;
    onClicked = std::move(clicked);
    onPointerEnter = std::move(pointerEnter);
    onPointerExit = std::move(pointerExit);
    // Clearing first keeps a second Init from stacking handlers; without a click callback the
    // button keeps the ones it had.
    if (eng::UiButton* b = button.Get(); b && onClicked) {
        b->OnClick.Clear();
        b->OnClick.Add([this] { onClicked(index); }, this);
    }
}

void ImageSlot::OnSelectionChanged(bool selected, bool hovered) {
    if (selected)
        ShowSelected();
    else if (hovered)
        ShowHighlighted();
    else
        ShowNormal();
}

void ImageSlot::OnPointerEnter(const eng::PointerEvent&) {
    if (!object().activeInHierarchy()) return;
    if (onPointerEnter) onPointerEnter(index);
    // The selected entry of a focused selector keeps its selected look under the pointer; without
    // focus it highlights like its neighbours.
    if (selector && !(selector->GetIsInFocus() && selector->GetSelectedItem() == index)) ShowHighlighted();
}

void ImageSlot::OnPointerExit(const eng::PointerEvent&) {
    if (!object().activeInHierarchy()) return;
    if (onPointerExit) onPointerExit(index);
    if (selector && !(selector->GetIsInFocus() && selector->GetSelectedItem() == index)) ShowNormal();
}

void ImageSlot::Show(const std::string& picture, eng::Color color) {
    eng::UiImage* image = backgroundImage.Get();
    if (!image) return;
    if (highlightAction == HighlightAction::ChangeBackgroundColor) {
        image->color = color;
    } else {
        image->picture = picture;
        // The texture held so far belongs to the previous picture, so it must go when the name
        // changes.
        image->texture.reset();
    }
}

}  // namespace QM_Util
