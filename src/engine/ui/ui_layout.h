#pragma once
// Places the active children of its object in a row, a column or a grid, in child order. Rows and columns keep
// each child's own size; a grid gives every child `cell`.

#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/ui/ui_part.h"

namespace eng {

class UiRect;

class UiLayout final : public UiPart {
public:
    UiLayout() : UiPart(UiPart::Kind::Layout) {}
    enum class Kind { Row, Column, Grid };
    Kind kind = Kind::Row;
    float spacing = 16;  ///< Canvas units between children (both ways in a grid).
    Vec4 padding{0};     ///< Left, right, top, bottom.
    Vec2 cell{160, 160};
    int columns = 3;       ///< Grid only.
    bool centered = true;  ///< Rows and columns: the children as a block in the middle; else from the start.

    void Describe(Fields& f) override;
    /// Sets the children's anchors and positions inside `parent` (called by the layout pass).
    void Arrange(const UiRect& parent) const;

private:
    mutable std::vector<UiRect*> children_;  ///< Scratch of each arrangement, kept to spare allocations.
};

constexpr auto EnumNames(UiLayout::Kind) {
    return NameList("Row", "Column", "Grid");
}

}  // namespace eng
