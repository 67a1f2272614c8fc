/*
 * Registers the component and describes its two fields; nothing here ties the length of the list
 * to the maximum.
 */
#include "traversal/cover/cover_points_info.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_CoverSystem {
namespace {
eng::ComponentRegistration<CoverPointsInfo> registration("CoverPointsInfo");
}

void CoverPointsInfo::Describe(eng::Fields& f) {
    f("maxNumberOfPoints", maxNumberOfPoints, {.min = 0});
    f("coverPoints", coverPoints);
}

}  // namespace QM_CoverSystem
