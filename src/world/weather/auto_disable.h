#pragma once
// Switches its own object off a while after it was switched on: for effects that should not outlive their moment.

#include "engine/scene/component.h"

class AutoDisable final : public eng::Component {
public:
    float disableAfterSeconds = 2;  ///< s of game time.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Disable();
};
