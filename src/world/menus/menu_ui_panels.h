#pragma once
// Highlights one tab among several: the chosen one's selector shows, every other one hides.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class MenuUIPanels final : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> Selectors;

    void Describe(eng::Fields& f) override;

    void ShowSelector(eng::Object* selector);
};
