#pragma once
// What a pooled copy needs each time it is handed out again: its particles start over, its trails forget the last
// flight, and, with a lifetime, it switches itself off again afterwards.

#include "engine/scene/component.h"

class PooledEffect : public eng::Component {
public:
    float lifetime = 0;  ///< s before the copy switches itself off; 0 leaves that to its user.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;

private:
    void Finish();
};
