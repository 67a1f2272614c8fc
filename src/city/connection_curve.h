#pragma once
// What the city's networks share for the curves that join one road's end to another's start, as laid out in a
// scene: the curve itself and the pool a network keeps its curves in.

#include <vector>

#include "engine/math/math.h"

namespace eng {
class Fields;
}

namespace Trov::UrbanSystem::Internal {

/// A cubic Bézier path: anchor, handle, handle, anchor, and so on for each further segment.
struct Path {
    std::vector<eng::Vec3> points;  ///< m

    void Describe(eng::Fields& f);
};

/// The base of every network's connection curve.
struct ConnectionCurveBase {
    virtual ~ConnectionCurveBase() = default;
};

template <class Curve>
struct GenericConnectionPool {
    std::vector<Curve> connectionCurves;
};

}  // namespace Trov::UrbanSystem::Internal
