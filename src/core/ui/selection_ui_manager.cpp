/*
 * Collects the selectors reachable from the root through links, then listens for each one gaining
 * focus and takes it from the others. The walk happens once, in OnStart, so links added later are
 * not followed. With no root set and no selector on the same object, nothing is watched.
 */
#include "core/ui/selection_ui_manager.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Util {
namespace {
eng::ComponentRegistration<SelectionUIManager> registration("SelectionUIManager");
}

void SelectionUIManager::Describe(eng::Fields& f) {
    f("rootSelector", rootSelector);
}

void SelectionUIManager::OnCreate() {
    if (!rootSelector) rootSelector.Reset(Get<SelectorBase>());
}

void SelectionUIManager::OnStart() {
    if (!rootSelector) return;
    selectorList.clear();
    Collect(rootSelector.Get());
    for (const eng::Ref<SelectorBase>& s : selectorList) {
        SelectorBase* selector = s.Get();
        selector->OnFocusGained.Add([this, selector] { OnGained(selector); }, this);
    }
}

void SelectionUIManager::Collect(SelectorBase* selector) {
    // Stopping at a known selector ends the recursion on loops: A linked to B and back gives A, B.
    if (!selector ||
        std::find(selectorList.begin(), selectorList.end(), eng::Ref<SelectorBase>(selector)) != selectorList.end())
        return;
    selectorList.emplace_back(selector);
    for (const SelectorLink& link : std::vector<SelectorLink>(selector->GetLinkedSelectors()))
        Collect(link.selector.Get());
}

void SelectionUIManager::OnGained(SelectorBase* gained) {
    // Gathered first, so that nothing RemoveFocus sets off runs during the walk over selectorList.
    std::vector<SelectorBase*> others;
    for (const eng::Ref<SelectorBase>& s : selectorList)
        if (s && s.Get() != gained && s->GetIsInFocus()) others.push_back(s.Get());
    for (SelectorBase* other : others)
        other->RemoveFocus();
}

}  // namespace QM_Util
