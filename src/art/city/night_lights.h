#pragma once
// Switches the street lamps' lights on when the sky says it is night, and off by day.

#include <vector>

#include "engine/render/environment.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace art {

class NightLights : public eng::Component {
public:
    float threshold = 0.4f;  ///< Of the environment's night, 0..1, above which the lamps are lit.
    std::vector<eng::Ref<eng::PointLight>> lights;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

private:
    int lit_ = -1;
};

}  // namespace art
