#pragma once
// An item view that shows its state by its background: a picture or a colour for normal, highlighted (under the
// pointer) and selected.

#include <string>

#include "core/ui/i_selectable_item.h"
#include "core/ui/selector_base.h"
#include "engine/math/math.h"
#include "engine/ui/ui_pointer.h"

namespace eng {
class UiButton;
class UiImage;
}  // namespace eng

namespace QM_Util {

class ImageSlot : public eng::Component, public ISelectableItem, public eng::UiPointerHandler {
public:
    HighlightAction highlightAction = HighlightAction::ChangeBackgroundImage;
    std::string highlightedBackground;  ///< A picture under content/.
    std::string selectedBackground;
    eng::Color selectedColor{0, 0, 1, 1};
    eng::Color highlightedColor{0, 0, 1, 1};
    bool useCustomBackgroundImage = false;   ///< Kept for editing tools.
    eng::Ref<eng::UiImage> backgroundImage;  ///< The image on the same object when not set.
    eng::Color normalColor{1, 1, 1, 1};
    std::string normalBackground;
    eng::Ref<SelectorBase> selector;
    int index = 0;
    IndexCallback onPointerEnter, onPointerExit, onClicked;
    eng::Ref<eng::UiButton> button;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    void Init(SelectorBase* owner, int itemIndex, IndexCallback clicked, IndexCallback pointerEnter,
              IndexCallback pointerExit) override;
    void Clear() override { ShowNormal(); }
    void OnSelectionChanged(bool selected, bool hovered) override;
    void OnPointerEnter(const eng::PointerEvent&) override;
    void OnPointerExit(const eng::PointerEvent&) override;

private:
    void Show(const std::string& picture, eng::Color color);
    void ShowNormal() { Show(normalBackground, normalColor); }
    void ShowHighlighted() { Show(highlightedBackground, highlightedColor); }
    void ShowSelected() { Show(selectedBackground, selectedColor); }
};

}  // namespace QM_Util
