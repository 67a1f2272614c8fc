#pragma once
// Cash that falls where someone dies, for the hero to pick up. Registered by the gameplay scene's cash pool; with
// none registered, deaths drop nothing.

namespace eng {
class Transform;
}

class ICashDrops {
public:
    virtual ~ICashDrops() = default;
    /// count 0: the pool's own range; radius 0: its own scatter.
    virtual void SpawnCashAt(eng::Transform& dropPoint, int count, float radius) = 0;
};
