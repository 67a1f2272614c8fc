/*
 * Ties the city plan to the engine's content system. The registration object makes the asset type
 * known under a string name during static initialisation, and the Describe methods pair each field
 * with its key and permitted range. An asset's Describe passes straight on to the plan's, which
 * hands over the layers as a nested group.
 */
#include "art/city/city_plan.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace art {
namespace {
eng::AssetRegistration<CityPlanAsset> registration("CityPlan");
}

void CityLayers::Describe(eng::Fields& f) {
    // The swing ledge is the one layer here allowed down to 2, since that is its default.
    f("building", building, {.min = 3, .max = 31});
    f("grappleLedge", grappleLedge, {.min = 3, .max = 31});
    f("swingLedge", swingLedge, {.min = 2, .max = 31});
    f("ledge", ledge, {.min = 3, .max = 31});
    f("cover", cover, {.min = 3, .max = 31});
    f("obstacle", obstacle, {.min = 3, .max = 31});
    f("bounds", bounds, {.min = 3, .max = 31});
}

void CityPlan::Describe(eng::Fields& f) {
    f("seed", seed);
    f("blocksX", blocksX, {.min = 1, .max = 40});
    f("blocksZ", blocksZ, {.min = 1, .max = 40});
    f("districts", districts);
    f("blockSize", blockSize, {.unit = "m", .min = 30, .max = 200});
    f("roadWidth", roadWidth, {.unit = "m", .min = 6, .max = 20});
    f("pavementWidth", pavementWidth, {.unit = "m", .min = 3, .max = 10});
    f("kerbHeight", kerbHeight, {.unit = "m", .min = 0.05, .max = 0.35});
    f("shore", shore, {.unit = "m", .min = 10, .max = 200});
    f("docksWidth", docksWidth, {.unit = "m", .min = 40, .max = 300});
    f("airfieldDepth", airfieldDepth, {.unit = "m", .min = 80, .max = 400});
    // The hangar starts 95 m back from the runway's east end, so the shortest runway still leaves
    // it 25 m from the west end.
    f("runwayLength", runwayLength, {.unit = "m", .min = 120, .max = 600});
    f("towerMinHeight", towerMinHeight, {.unit = "m", .min = 10, .max = 300});
    f("towerMaxHeight", towerMaxHeight, {.unit = "m", .min = 10, .max = 300});
    f("roofMinHeight", roofMinHeight, {.unit = "m", .min = 4, .max = 100});
    f("roofMaxHeight", roofMaxHeight, {.unit = "m", .min = 4, .max = 100});
    // Ring building divides by this spacing and the cell grid by the cell size, so both minimums
    // must stay above zero.
    f("waypointSpacing", waypointSpacing, {.unit = "m", .min = 4.5, .max = 30});
    f("gridCellSize", gridCellSize, {.unit = "m", .min = 10, .max = 200});
    f("avenueSpeed", avenueSpeed, {.unit = "km/h", .min = 10, .max = 120});
    f("streetSpeed", streetSpeed, {.unit = "km/h", .min = 10, .max = 120});
    f("layers", layers);
}

}  // namespace art
