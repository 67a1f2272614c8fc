#pragma once
// A tyre that is not driven but must look it: it copies a driven tyre's spin.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class TankExtraTyre : public eng::Component {
public:
    eng::Ref<eng::Transform> RefernceTyre;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
};
