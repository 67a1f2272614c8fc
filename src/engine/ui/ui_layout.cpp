/*
 * Positions children by rewriting their rectangles' anchors, pivot, size and position. Arrange
 * only sets these inputs: the parent must already have its size, and UiModule::Walk applies the
 * children's rectangles afterwards. Inactive children and those without a rectangle take no space.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <vector>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_rect.h"

namespace eng {
namespace {
ComponentRegistration<UiLayout> registration("UiLayout");
}

void UiLayout::Describe(Fields& f) {
    f("kind", kind);
    f("spacing", spacing, {.unit = "canvas px"});
    f("padding", padding, {.unit = "canvas px"});
    f("cell", cell, {.unit = "canvas px", .min = 0});
    f("columns", columns, {.min = 1});
    f("centered", centered);
}

void UiLayout::Arrange(const UiRect& parent) const {
    std::vector<UiRect*>& children = children_;
    children.clear();
    for (Object* child : object().children())
        if (child->activeSelf())
            if (auto* r = child->Get<UiRect>()) children.push_back(r);
    if (children.empty()) return;
    Vec2 area = parent.rectSize() - Vec2(padding.x + padding.y, padding.z + padding.w);
    // Positions from the parent's top left, y down; each child is pinned there by its top-left corner.
    auto pin = [&](UiRect& r, Vec2 offset, Vec2 boxSize) {
        r.anchorMin = r.anchorMax = Vec2(0, 1);
        r.pivot = Vec2(0, 1);
        r.size = boxSize;
        // Offsets count downwards while anchored positions count upwards, hence the minus.
        r.anchoredPosition = Vec2(padding.x + offset.x, -(padding.z + offset.y));
    };
    if (kind == Kind::Grid) {
        int cols = std::max(columns, 1);
        float rowWidth = cols * cell.x + (cols - 1) * spacing;
        // A grid wider than the area starts at the left padding instead of running out on both
        // sides.
        float x0 = centered ? std::max((area.x - rowWidth) / 2, 0.0f) : 0;
        for (size_t i = 0; i < children.size(); ++i) {
            int c = int(i) % cols, row = int(i) / cols;
            pin(*children[i], Vec2(x0 + c * (cell.x + spacing), row * (cell.y + spacing)), cell);
        }
        return;
    }
    bool row = kind == Kind::Row;
    // Starting one gap below zero cancels the gap added after the last child: three children of
    // 100 with spacing 16 give -16 + 3 * 116 = 332. In an area of 400 they start at 34.
    float total = -spacing;
    for (UiRect* r : children)
        total += (row ? r->size.x : r->size.y) + spacing;
    float along = centered ? ((row ? area.x : area.y) - total) / 2 : 0;
    for (UiRect* r : children) {
        Vec2 s = r->size;
        float across = centered ? ((row ? area.y : area.x) - (row ? s.y : s.x)) / 2 : 0;
        pin(*r, row ? Vec2(along, across) : Vec2(across, along), s);
        along += (row ? s.x : s.y) + spacing;
    }
}

}  // namespace eng
