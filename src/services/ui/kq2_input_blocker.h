#pragma once
// While enabled, every touch-control panel is switched off, so that a modal panel takes all the touches.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class TouchPanel;
}

class KQ2InputBlocker final : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<eng::Ref<eng::TouchPanel>>& allPanels() const { return allPanels_; }

private:
    void SetAll(bool enabled);

    std::vector<eng::Ref<eng::TouchPanel>> allPanels_;
};
