#pragma once
// The worker behind LayOutCity: it walks the plan once and fills a CityLayout. Its steps are kept by subject:
// city_layout.cpp the island, the streets and the minimap; city_blocks.cpp the blocks and their buildings;
// city_waterfront.cpp the airfield, the docks, the quays and the island's bounds.

#include <string>
#include <vector>

#include "art/city/city_layout.h"
#include "art/city/street_grid.h"
#include "engine/math/random.h"

namespace art {

using eng::Color;

class CityMaker {
public:
    CityMaker(const CityPlan& plan, CityLayout& out) : plan_(plan), grid_(plan), out_(out), random_(plan.seed) {}

    void Make();

private:
    static constexpr float kGroundDepth = 3;     ///< m; the land's slabs reach this far below the road.
    static constexpr float kGroundTile = 38;     ///< m; ground colliders are tiled no larger than this.
    static constexpr float kBoundsHeight = 160;  ///< m; the invisible walls round the island.
    static constexpr float kWaterLevel = -1.2f;  ///< m.

    static Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

    float kerb() const { return plan_.kerbHeight; }

    // The island

    void LayOutLand();

    /// Slabs with their top at road level under the whole island, tiled for the sweeps' sake.
    void LayOutGround();

    void AddWall(Vec3 center, Vec3 size);

    /// Collider boxes over a rectangle, from y0 to y1, no tile wider than kGroundTile.
    void TileSolids(Rect r, float y0, float y1, int layer, const std::string& name);

    /// A raised slab: drawn as one piece with a patterned top, collided as tiles.
    void Raise(Rect r, float top, Paint paint, Color color, const std::string& name, float bottom = -0.3f);

    // Streets

    void LayOutStreetSurfaces();

    /// A carriageway from `from` to `to` along its street (z for yaw 0, x for yaw 90), at `across` on the other
    /// axis; cut where the zebras are, so that no two surfaces lie on each other.
    void AddRoad(float across, float from, float to, bool zebras, float yaw);

    /// The pavements on the outer side of the streets round the grid.
    void LayOutOuterPavements();

    // Blocks

    void LayOutBlock(int i, int j);

    /// Picks a colour index unlike the last few picked, so that no two neighbours share one.
    int PickColour(int count, std::vector<int>& recent);

    struct BuildingStyle {
        Color wall;
        Color trim;
        Vec2 windowCell;
        bool shopFront = false;
        Color awning{1, 1, 1, 1};
        int streetSides = 0;  ///< Bits: 1 north, 2 east, 4 south, 8 west face a street.
    };

    /// A building of tiers that step back as they rise, each with a cornice that makes its roof.
    /// Returns the roof height of its top tier.
    float AddBuilding(Rect foot, float height, const BuildingStyle& style, int tiers, const std::string& name);

    void AddFacade(Rect r, float y0, float y1, Paint paint, Color color, Vec2 cell);

    /// A lip round the roof, standing 0.3 m above it: a ledge to grab and the roof's own surface.
    void AddCornice(Rect r, float top, Color trim);

    void AddAwnings(Rect r, float y, const BuildingStyle& style);

    /// Strips along each roof edge that the grapple catches; nothing drawn.
    void AddGrappleStrips(Rect r, float roof);

    void AddRoofClutter(Rect r, float roof);

    void AddPropSolid(PropKind kind, Vec3 at, float yaw = 0);

    int StreetSides(Rect foot, Rect block) const;

    void LayOutTowers(int i, int j, Rect block);

    void LayOutRooftops(int i, int j, Rect block);

    const Solid* HighestSolidAt(float x, float z) const;

    void LayOutPlaza(Rect block);

    /// Drawn only: trim that lies on or against something that already collides.
    void AddPiece(Vec3 center, Vec3 size, Color color);

    void AddBlock(Vec3 base, Vec3 size, Color color, int layer, const std::string& name, float yaw = 0);

    void LayOutYard(Rect block);

    void LayOutPark(Rect block);

    void LayOutArena(Rect block, int index);

    // The airfield along the south shore

    void LayOutAirfield();

    // The docks along the east shore

    void LayOutDocks();

    void AddContainer(Vec3 base);

    /// A gantry crane astride the quay edge, its boom over the water.
    void AddCrane(Vec3 at);

    // Quays to the west and north

    void LayOutShore();

    /// Walls that nobody sees, at the rail, and a lid on them: nothing that flies leaves the island over them.
    void LayOutBounds();

    /// Slabs high over the avenue that a swing hangs from; on their own layer, nothing drawn.
    void LayOutSwingSlabs();

    /// The north-south street with the most tower blocks on both sides.
    int AvenueStreet() const;

    // The minimap

    void LayOutMap();

    const CityPlan& plan_;
    StreetGrid grid_;
    CityLayout& out_;
    eng::Random random_;
    std::vector<int> recentWalls_, recentTowers_;
    bool yardMade_ = false;
    bool rooftopsPlace_ = false;
    int arenas_ = 0;
};

}  // namespace art
