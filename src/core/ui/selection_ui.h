#pragma once
// A list or grid of item views driven by the stick or keys and by the pointer. The stick moves the selection one
// step at a time, at a steady rate while held; at an edge the focus leaves through a link. A concrete selector
// binds the view type, calls Init and SetItems, and calls HandleUpdate every frame.

#include <vector>

#include "core/ui/i_selectable_item.h"
#include "core/ui/selector_base.h"
#include "engine/math/math.h"

namespace eng {
class SoundClip;
class UiRect;
}  // namespace eng

namespace QM_ThirdPerson {
class LocomotionInputManager;
}

namespace QM_Util {

/// Everything of a selector that does not depend on the view type.
class SelectionUICore : public SelectorBase {
public:
    float selectionSpeed = 5;  ///< Steps a second while the stick is held.
    SelectionType selectionType = SelectionType::Grid;
    int numberOfColumns = 1;  ///< 1 for a list.
    bool canScroll = false;
    int totalRows = 7;    ///< Rows in view at once.
    int rowHeight = 100;  ///< Canvas units.
    eng::Ref<eng::UiRect> scrollContent;
    bool selectItemOnClicked = false;
    eng::SoundClip* selectClip = nullptr;
    bool focusedByDefault = true;
    std::vector<SelectorLink> linkedSelectors;
    eng::Ref<QM_ThirdPerson::LocomotionInputManager> selectionInputManager;
    int selectedItem = 0;
    int hoveredItem = -1;
    float selectionTimer = 0;  ///< Real seconds until the stick may move the selection again.
    int currentScrollRow = 0;
    bool IsInFocus = true;
    bool SelectionPaused = false;
    eng::Event<int> OnSelected;
    eng::Event<> OnBack;
    eng::Event<int> OnSelectionChanged;  ///< -1 while out of focus.
    eng::Event<int> OnHoverChanged;      ///< -1 for none.

    void Describe(eng::Fields& f) override;

    void Init();
    void ClearItems();
    virtual void HandleUpdate();
    virtual void UpdateSelection();
    void ChangeSelection(int newSelection);
    void SetFocus(bool setSelectionToLastCol, bool setSelectionToLastRow, int selection) override;
    void RemoveFocus() override;
    void PauseSelection() override { SelectionPaused = true; }
    void UnPauseSelection() override { SelectionPaused = false; }
    std::vector<SelectorLink>& GetLinkedSelectors() override { return linkedSelectors; }
    bool GetIsInFocus() const override { return IsInFocus; }
    int GetSelectedItem() const override { return selectedItem; }
    void Disable() { hoveredItem = -1; }
    int SelectedItem() const { return selectedItem; }
    int HoveredItem() const { return hoveredItem; }

protected:
    void BindViews(std::vector<ISelectableItem*> views);

private:
    void HandleListSelection(eng::Vec2 input);
    void HandleGridSelection(eng::Vec2 input);
    void GoToLinkedSelector(SelectorLinkDirection direction);
    void Scroll();
    void PlaySelectClip();
    void OnItemClicked(int index);
    void OnItemPointerEnter(int index);
    void OnItemPointerExit(int index);
    int Count() const { return int(views_.size()); }

    std::vector<ISelectableItem*> views_;
    bool hasItems_ = false;
};

/// The selector over views of type T.
template <class T>
class SelectionUI : public SelectionUICore {
public:
    std::vector<T*> items;

    void SetItems(std::vector<T*> newItems) {
        items = std::move(newItems);
        BindViews({items.begin(), items.end()});
    }
};

}  // namespace QM_Util
