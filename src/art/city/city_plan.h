#pragma once
// The one plan the island is generated from: a grid of street blocks with a district letter each, an airfield
// along the south shore and docks along the east. Meshes, colliders, waypoints, places and the minimap all come
// from the layout this plan gives, so that they always agree.

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace art {

struct CityLayers {
    int building = 8;      ///< Walls to run on, and the towers' own colliders.
    int grappleLedge = 9;  ///< Thin strips along roof edges that a grapple can catch.
    int swingLedge = 2;    ///< Invisible slabs overhead that a swing hangs from; ordinary queries leave this layer out.
    int ledge = 11;        ///< Climbable ledges.
    int cover = 12;        ///< Low walls to hide behind.
    int obstacle = 13;     ///< Props the walkers go round.
    int bounds = 14;       ///< The invisible walls that keep everyone on the island.

    void Describe(eng::Fields& f);
};

struct CityPlan {
    int seed = 7;
    int blocksX = 5;  ///< Street blocks west to east.
    int blocksZ = 5;  ///< Street blocks south to north.
    /// One letter a block, the first row the northernmost, repeated when the grid is larger:
    /// A towers, R rooftops, P plaza, Y the training yard in the park, X the arenas.
    std::vector<std::string> districts{"RRAAR", "RYAAR", "PYAAX", "RRAAX", "RRAAR"};
    float blockSize = 60;        ///< m; the square inside the pavements.
    float roadWidth = 8;         ///< m; kerb to kerb, one lane each way.
    float pavementWidth = 4;     ///< m.
    float kerbHeight = 0.15f;    ///< m; pavements and blocks stand this high over the road.
    float shore = 26;            ///< m of quay beyond the outer pavements, north and west.
    float docksWidth = 70;       ///< m of docks along the east shore.
    float airfieldDepth = 120;   ///< m of airfield along the south shore.
    float runwayLength = 200;    ///< m.
    float towerMinHeight = 40;   ///< m.
    float towerMaxHeight = 120;  ///< m.
    float roofMinHeight = 10;    ///< m; the rooftop district.
    float roofMaxHeight = 30;    ///< m.
    float waypointSpacing = 8;   ///< m between pavement and lane waypoints, at least.
    float gridCellSize = 50;     ///< m; the cells waypoints are bucketed in.
    float avenueSpeed = 50;      ///< km/h on the avenue and the outer ring.
    float streetSpeed = 30;      ///< km/h elsewhere.
    CityLayers layers;

    void Describe(eng::Fields& f);
};

/// The plan as a content file (content/city/).
class CityPlanAsset : public eng::Asset {
public:
    CityPlan plan;

    void Describe(eng::Fields& f) override { plan.Describe(f); }
};

}  // namespace art
