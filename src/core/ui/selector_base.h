#pragma once
// A menu of slots that takes the stick, keys and the pointer: the pieces every such menu shares. A selector has
// the focus or not; at its edges the focus moves along its links to a neighbour.

#include <vector>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace QM_Util {

enum class SelectorLinkDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
constexpr auto EnumNames(SelectorLinkDirection) {
    return eng::NameList("Left", "Right", "Up", "Down");
}

enum class SelectionType : int32_t { List = 0, Grid = 1 };
constexpr auto EnumNames(SelectionType) {
    return eng::NameList("List", "Grid");
}

enum class HighlightAction : int32_t { ChangeBackgroundImage = 0, ChangeBackgroundColor = 1 };
constexpr auto EnumNames(HighlightAction) {
    return eng::NameList("ChangeBackgroundImage", "ChangeBackgroundColor");
}

class SelectorBase;

/// A way out of a selector toward a neighbour.
struct SelectorLink {
    eng::Ref<SelectorBase> selector;
    SelectorLinkDirection direction = SelectorLinkDirection::Left;
    bool isBothWay = true;                  ///< The neighbour gets the way back.
    bool goToFirstItemInDirection = false;  ///< Enter the neighbour at its nearest edge, not its remembered item.

    void Describe(eng::Fields& f);
    /// Left and Right, Up and Down swap; anything else gives Left.
    SelectorLinkDirection GetOppositeDirection() const;
};

class SelectorBase : public eng::Component {
public:
    eng::Event<> OnFocusGained;
    eng::Event<> OnFocusLost;

    virtual void SetFocus(bool setSelectionToLastCol, bool setSelectionToLastRow, int selection) = 0;
    virtual void RemoveFocus() = 0;
    virtual void PauseSelection() = 0;
    virtual void UnPauseSelection() = 0;
    virtual std::vector<SelectorLink>& GetLinkedSelectors() = 0;
    virtual bool GetIsInFocus() const = 0;
    virtual int GetSelectedItem() const = 0;

    void InvokeFocusGained() { OnFocusGained.Raise(); }
    void InvokeFocusLost() { OnFocusLost.Raise(); }
};

}  // namespace QM_Util
