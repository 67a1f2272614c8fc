#pragma once
// What a selector asks of the view of one of its items.

#include <functional>

namespace QM_Util {

class SelectorBase;

class ISelectableItem {
public:
    using IndexCallback = std::function<void(int)>;

    virtual ~ISelectableItem() = default;
    virtual void Init(SelectorBase* selector, int index, IndexCallback onClicked, IndexCallback onPointerEnter,
                      IndexCallback onPointerExit) = 0;
    virtual void Clear() = 0;
    virtual void OnSelectionChanged(bool selected, bool hovered) = 0;
};

}  // namespace QM_Util
