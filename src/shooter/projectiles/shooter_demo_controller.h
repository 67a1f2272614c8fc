#pragma once
// The shooting range's set-up before its first frame: projectiles pass the movement capsules and meet the hit
// bones, and the listed objects become cover.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_ShooterSystem {

class ShooterDemoController : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> coverObjects;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace QM_ShooterSystem
