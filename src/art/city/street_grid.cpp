#include "art/city/street_grid.h"

#include <algorithm>

namespace art {

StreetGrid::StreetGrid(const CityPlan& plan)
    : blocksX(plan.blocksX),
      blocksZ(plan.blocksZ),
      block(plan.blockSize),
      road(plan.roadWidth),
      pavement(plan.pavementWidth),
      corridor(plan.roadWidth + 2 * plan.pavementWidth),
      pitch(plan.blockSize + corridor),
      ring(plan.blockSize * 0.5f + plan.pavementWidth * 0.5f),
      chamfer(ring - 6),
      // The kerb point sits 4.5 m along the pavement from the chamfer, so that it is more than 4 m from it.
      crossing(pitch * 0.5f - (chamfer - 4.5f)) {
    // The middle block of the towers sits on the world origin, so that nothing walkable is there.
    int originX = std::max(0, blocksX / 2 - 1);
    int originZ = blocksZ / 2;
    x0 = -(corridor * 0.5f + (float(originX) + 0.5f) * pitch);
    z0 = -(corridor * 0.5f + (float(originZ) + 0.5f) * pitch);
}

Rect StreetGrid::Block(int i, int j) const {
    float h = corridor * 0.5f;
    return {StreetX(i) + h, StreetZ(j) + h, StreetX(i + 1) - h, StreetZ(j + 1) - h};
}

Rect StreetGrid::Plinth(int i, int j) const {
    Rect r = Block(i, j);
    return {r.x0 - pavement, r.z0 - pavement, r.x1 + pavement, r.z1 + pavement};
}

char StreetGrid::District(const CityPlan& plan, int i, int j) const {
    if (plan.districts.empty()) return 'R';
    int rows = int(plan.districts.size());
    const std::string& row = plan.districts[size_t((blocksZ - 1 - j) % rows)];
    if (row.empty()) return 'R';
    return row[size_t(i) % row.size()];
}

}  // namespace art
