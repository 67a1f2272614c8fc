#pragma once
// An item view that is a line of text, coloured while selected.

#include <string>

#include "core/ui/i_selectable_item.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiText;
}

namespace QM_Util {

class TextSlot : public eng::Component, public ISelectableItem {
public:
    eng::Ref<eng::UiText> text;
    eng::Color highlightedColor{0, 0, 1, 1};
    eng::Color originalColor{1, 1, 1, 1};

    void Describe(eng::Fields& f) override;
    void Init(SelectorBase*, int, IndexCallback, IndexCallback, IndexCallback) override;
    void Clear() override;
    void OnSelectionChanged(bool selected, bool hovered) override;
    void SetText(std::string s);
};

}  // namespace QM_Util
