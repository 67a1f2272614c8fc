#pragma once
// A named group of touch controls (on foot, driving, flying...). Disabling the panel hides its controls and
// releases whatever they held; enabling it shows them again.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class Object;

class TouchPanel final : public Component {
public:
    std::string panelName;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<Object>> hidden_;
};

}  // namespace eng
