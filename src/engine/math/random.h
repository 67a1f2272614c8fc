#pragma once
// The one seeded random source. Same seed, same sequence on every machine.

#include <cstdint>

#include "engine/math/math.h"

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t Next();
    int Range(int minInclusive, int maxExclusive);        ///< minInclusive when the range is empty.
    float Range(float minInclusive, float maxInclusive);  ///< Both ends included.
    float Value();                                        ///< 0..1, both ends included.
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    Vec3 OnUnitSphere();
    bool Chance(float probability);

private:
    uint64_t state_[4]{};
};

}  // namespace eng
