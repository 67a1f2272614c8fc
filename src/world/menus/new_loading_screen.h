#pragma once
// Shows the next piece of loading art each time the loading screen appears, in turn, whichever scene shows it.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class NewLoadingScreen final : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> LoadingSets;
    /// The set shown last, shared by every loading screen of the process; -1 before the first.
    static inline int currentIndex = -1;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
};
