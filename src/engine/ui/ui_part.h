#pragma once
// The base of the components the UI's layout pass looks for, so that it tells them apart with one cast each.

#include "engine/scene/component.h"

namespace eng {

class UiPart : public Component {
public:
    enum class Kind { Rect, Group, Layout, Panel, Graphic };
    explicit UiPart(Kind kind) : partKind(kind) {}
    const Kind partKind;
};

}  // namespace eng
