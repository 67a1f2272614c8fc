/*
 * Moves a selection through a list or grid of item views and hands focus between linked selectors.
 * BindViews gives each view its index and callbacks; from then on HandleUpdate turns stick input
 * into a new selectedItem, clamps it and lets UpdateSelection scroll and redraw, while clicks
 * arrive through OnItemClicked. HandleUpdate does nothing without focus, and no view is then shown
 * as selected. selectionTimer spaces out the steps and is also set when focus arrives.
 */
#include "core/ui/selection_ui.h"

#include <cmath>

#include "core/player/locomotion_input_manager.h"
#include "core/util/qm_audio_util.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

namespace QM_Util {
namespace {

constexpr float kDeadZone = 0.2f;

int SignOf(float v) {
    return v >= 0 ? 1 : -1;
}

}  // namespace

void SelectorLink::Describe(eng::Fields& f) {
    f("selector", selector);
    f("direction", direction);
    f("isBothWay", isBothWay);
    f("goToFirstItemInDirection", goToFirstItemInDirection);
}

SelectorLinkDirection SelectorLink::GetOppositeDirection() const {
    switch (direction) {
        case SelectorLinkDirection::Left:
            return SelectorLinkDirection::Right;
        case SelectorLinkDirection::Right:
            return SelectorLinkDirection::Left;
        case SelectorLinkDirection::Up:
            return SelectorLinkDirection::Down;
        case SelectorLinkDirection::Down:
            return SelectorLinkDirection::Up;
    }
    return SelectorLinkDirection::Left;
}

void SelectionUICore::Describe(eng::Fields& f) {
    // The pause between steps is 1 / selectionSpeed, so the minimum keeps the divisor above zero;
    // a speed of 5 gives a step every 0.2 seconds.
    f("selectionSpeed", selectionSpeed, {.unit = "1/s", .min = 0.01});
    f("selectionType", selectionType);
    f("numberOfColumns", numberOfColumns, {.min = 1});
    f("canScroll", canScroll);
    f("totalRows", totalRows, {.min = 1});
    f("rowHeight", rowHeight);
    f("scrollContent", scrollContent);
    f("selectItemOnClicked", selectItemOnClicked);
    f("selectClip", selectClip);
    f("focusedByDefault", focusedByDefault);
    f("linkedSelectors", linkedSelectors);
    f("selectionInputManager", selectionInputManager);
    f("selectedItem", selectedItem);
}

void SelectionUICore::Init() {
    if (!selectionInputManager)
        selectionInputManager.Reset(world().FindComponent<QM_ThirdPerson::LocomotionInputManager>());
    // With one column a row number equals an item index, which is what Scroll relies on for lists.
    if (selectionType == SelectionType::List) numberOfColumns = 1;
    if (!focusedByDefault) {
        IsInFocus = false;
        UpdateSelection();
    }
    // Existing links are not compared: two selectors that both declare a two-way link get it twice, and the
    // first matching link wins everywhere.
    for (const SelectorLink& link : std::vector<SelectorLink>(linkedSelectors)) {
        // The loop walks a copy because a link may point at this very selector, and adding to the
        // list being walked would invalidate the iteration.
        if (!link.isBothWay || !link.selector) continue;
        SelectorLink back;
        back.selector.Reset(this);
        back.direction = link.GetOppositeDirection();
        back.isBothWay = true;
        back.goToFirstItemInDirection = link.goToFirstItemInDirection;
        link.selector->GetLinkedSelectors().push_back(back);
    }
}

// Views are not owned and must stay alive while they are bound; a null entry keeps its index, so
// later views are not renumbered.
void SelectionUICore::BindViews(std::vector<ISelectableItem*> views) {
    views_ = std::move(views);
    hasItems_ = true;
    for (int i = 0; i < Count(); ++i)
        if (views_[i])
            views_[i]->Init(
                this, i, [this](int index) { OnItemClicked(index); }, [this](int index) { OnItemPointerEnter(index); },
                [this](int index) { OnItemPointerExit(index); });
    UpdateSelection();
}

void SelectionUICore::ClearItems() {
    for (ISelectableItem* view : views_)
        if (view) view->Clear();
    views_.clear();
    hasItems_ = false;
}

void SelectionUICore::UpdateSelection() {
    if (!hasItems_) return;
    // Listeners and views get -1 without focus, but selectedItem itself stays, so the place is
    // remembered.
    const int shown = IsInFocus ? selectedItem : -1;
    OnSelectionChanged.Raise(shown);
    Scroll();
    for (int i = 0; i < Count(); ++i)
        if (views_[i]) views_[i]->OnSelectionChanged(i == shown, i == hoveredItem);
}

// Moves the window of visible rows just far enough to hold the selected one. With 3 rows shown
// from row 0, row 4 gives 4 - 3 + 1 = 2, so rows 2 to 4 are visible, and a rowHeight of 50 shifts
// the content by 100.
void SelectionUICore::Scroll() {
    if (!canScroll || selectedItem < 0) return;
    const int row = selectedItem / numberOfColumns;
    if (row < currentScrollRow)
        currentScrollRow = row;
    else if (row >= currentScrollRow + totalRows)
        currentScrollRow = row - totalRows + 1;
    if (eng::UiRect* content = scrollContent.Get())
        content->anchoredPosition = eng::Vec2(content->anchoredPosition.x, float(rowHeight * currentScrollRow));
}

void SelectionUICore::HandleUpdate() {
    if (!IsInFocus || SelectionPaused) return;
    QM_ThirdPerson::LocomotionInputManager* input = selectionInputManager.Get();
    // With nothing to select only Back means anything; the clamp below would flip the selection every frame.
    if (Count() == 0) {
        if (input && input->Back()) OnBack.Raise();
        return;
    }
    // Unscaled time keeps the selection moving while the game is paused or slowed by its time
    // scale.
    if (selectionTimer > 0) selectionTimer = std::max(0.0f, selectionTimer - world().time().unscaledDeltaTime);
    const int previous = selectedItem;
    const eng::Vec2 navigation = input ? input->NavigationInput() : eng::Vec2(0);
    if (selectionType == SelectionType::List)
        HandleListSelection(navigation);
    else
        HandleGridSelection(navigation);
    // The handlers may step past either end. Clamping before the comparison means that pressing
    // down on the last item neither redraws nor plays the sound.
    if (selectedItem < 0)
        selectedItem = 0;
    else if (selectedItem > Count() - 1)
        selectedItem = Count() - 1;
    if (selectedItem != previous) {
        UpdateSelection();
        PlaySelectClip();
    }
    if (input && input->Select())
        OnSelected.Raise(selectedItem);
    else if (input && input->Back())
        OnBack.Raise();
}

void SelectionUICore::HandleListSelection(eng::Vec2 input) {
    if (selectionTimer > 0) return;
    if (std::fabs(input.x) <= kDeadZone && std::fabs(input.y) <= kDeadZone) return;
    if (std::fabs(input.y) > std::fabs(input.x)) {
        selectedItem -= SignOf(input.y);  // up moves toward the first item
        selectionTimer = 1 / selectionSpeed;
    } else {
        GoToLinkedSelector(input.x >= 0 ? SelectorLinkDirection::Right : SelectorLinkDirection::Left);
    }
}

void SelectionUICore::HandleGridSelection(eng::Vec2 input) {
    if (selectionTimer > 0) return;
    if (std::fabs(input.x) <= kDeadZone && std::fabs(input.y) <= kDeadZone) return;
    if (std::fabs(input.x) > std::fabs(input.y)) {
        const int d = SignOf(input.x);
        // In 3 columns item 5 sits in column 2, so right looks for a link while left goes to item
        // 4.
        const int col = selectedItem % numberOfColumns;
        if ((d < 0 && col > 0) || (d > 0 && col < numberOfColumns - 1))
            selectedItem += d;
        else
            GoToLinkedSelector(d < 0 ? SelectorLinkDirection::Left : SelectorLinkDirection::Right);
    } else {
        // A partly filled last row does not count as a row.
        const int row = selectedItem / numberOfColumns;
        const int rows = Count() / numberOfColumns;
        if (input.y >= 0) {
            if (row > 0)
                selectedItem -= numberOfColumns;
            else
                GoToLinkedSelector(SelectorLinkDirection::Up);
        } else {
            if (row < rows - 1)
                selectedItem += numberOfColumns;
            else
                GoToLinkedSelector(SelectorLinkDirection::Down);
        }
    }
    // Also set when nothing moved, so a held stick tries the edge again only after the pause.
    selectionTimer = 1 / selectionSpeed;
}

void SelectionUICore::GoToLinkedSelector(SelectorLinkDirection direction) {
    for (const SelectorLink& link : linkedSelectors) {
        // The target takes focus before this selector gives it up. Entering leftwards or upwards
        // can land on the target's last column or row, the side nearest to where the player came
        // from. Without a matching link the focus stays here.
        if (link.direction != direction || !link.selector) continue;
        if (link.goToFirstItemInDirection)
            link.selector->SetFocus(direction == SelectorLinkDirection::Left, direction == SelectorLinkDirection::Up,
                                    -1);
        else
            link.selector->SetFocus(false, false, -1);
        RemoveFocus();
        return;
    }
}

void SelectionUICore::SetFocus(bool setSelectionToLastCol, bool setSelectionToLastRow, int selection) {
    // A last column or row outranks selection, and -1 keeps the earlier place. With 3 columns and
    // 9 items, the last column alone gives item 2, and both together give 2 + 3 * 2 = 8.
    if (setSelectionToLastCol || setSelectionToLastRow) {
        const int col = setSelectionToLastCol ? numberOfColumns - 1 : 0;
        const int row = setSelectionToLastRow ? Count() / numberOfColumns - 1 : 0;
        selectedItem = col + numberOfColumns * row;
    } else if (selection != -1) {
        selectedItem = selection;
    }
    // A stick held while crossing over does not move the selection at once in the new selector.
    selectionTimer = 1 / selectionSpeed;
    IsInFocus = true;
    UpdateSelection();
    PlaySelectClip();
    InvokeFocusGained();
}

void SelectionUICore::RemoveFocus() {
    IsInFocus = false;
    UpdateSelection();
    InvokeFocusLost();
}

void SelectionUICore::ChangeSelection(int newSelection) {
    if (newSelection >= Count()) return;
    // Focus is taken first, since UpdateSelection reports no selection without it.
    if (!IsInFocus) SetFocus(false, false, -1);
    selectedItem = newSelection;
    UpdateSelection();
    PlaySelectClip();
}

void SelectionUICore::OnItemClicked(int index) {
    ChangeSelection(index);
    if (selectItemOnClicked) OnSelected.Raise(selectedItem);
}

void SelectionUICore::OnItemPointerEnter(int index) {
    const int previous = hoveredItem;
    hoveredItem = index;
    if (index != previous) OnHoverChanged.Raise(index);
}

void SelectionUICore::OnItemPointerExit(int index) {
    // Neighbouring items may report enter before exit; going from 2 to 3, the late exit of 2 must
    // not wipe the hover on 3.
    if (index != hoveredItem) return;
    hoveredItem = -1;
    OnHoverChanged.Raise(-1);
}

void SelectionUICore::PlaySelectClip() {
    if (selectClip) QMAudioUtil::PlaySfx(world(), selectClip, false);
}

}  // namespace QM_Util
