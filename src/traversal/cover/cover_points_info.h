#pragma once
// Where along a piece of cover someone may crouch: scene data for whoever looks for cover points.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}

namespace QM_CoverSystem {

class CoverPointsInfo : public eng::Component {
public:
    int maxNumberOfPoints = 0;
    std::vector<eng::Ref<eng::Transform>> coverPoints;

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_CoverSystem
