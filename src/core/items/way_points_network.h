#pragma once
// Marks a network of way points for editing tools; it does nothing in play.

#include "engine/scene/component.h"

namespace QM_Core {

class WayPointsNetwork : public eng::Component {
public:
    bool drawPathCount = true;
    bool onlyDrawWhenSelected = false;

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_Core
