#pragma once
// Spins its object about its own up axis: fans, turnstiles, rotating signs.

#include "engine/scene/component.h"

class moveObstacle final : public eng::Component {
public:
    float speed = 5;  ///< Degrees a second.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
};
