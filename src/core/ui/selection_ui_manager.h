#pragma once
// Keeps one focus in a group of linked selectors: whenever one gains it, the others lose it.

#include <vector>

#include "core/ui/selector_base.h"

namespace QM_Util {

class SelectionUIManager : public eng::Component {
public:
    eng::Ref<SelectorBase> rootSelector;  ///< The selector on the same object when not set.
    std::vector<eng::Ref<SelectorBase>> selectorList;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;

private:
    void Collect(SelectorBase* selector);
    void OnGained(SelectorBase* gained);
};

}  // namespace QM_Util
