#pragma once
// The island worked out from a plan, as plain data: what is drawn, what collides, where people walk and drive,
// and the named places. Building the scene from it (city_builder.h) and checking it (the tests) read the same data.
//
// x runs east, z north, y up; metres. The road surface is at y = 0, pavements and blocks at the kerb height.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace art {

using eng::Vec2;
using eng::Vec3;

class CityPlan;

/// What a surface is drawn with; each is one shared material.
enum class Paint { Plain, Windows, ShopFront, Road, Runway, Junction, Paving, Zebra, Grass, Glow, Count };

/// A box in the picture: the sides in `sides`, top and bottom in `top` (plain, with `topColor`).
struct Piece {
    Vec3 center{0};
    Vec3 size{1};
    float yaw = 0;    ///< deg about y.
    float pitch = 0;  ///< deg about its own x, after the yaw (ramps, awnings).
    Paint sides = Paint::Plain;
    eng::Color color{1, 1, 1, 1};
    Paint top = Paint::Plain;
    eng::Color topColor{1, 1, 1, 1};
    bool castShadows = true;
};

/// One compact collider: a box, static.
struct Solid {
    Vec3 center{0};
    Vec3 size{1};
    float yaw = 0;    ///< deg about y.
    float pitch = 0;  ///< deg about its own x, after the yaw (ramps).
    int layer = 0;
    std::string name;
    /// For a climbable strip: the way out from its wall (unit, level); hand-holds are set along its top front
    /// edge. Zero for everything else.
    Vec3 climbFace{0};
    /// Whether its holds lead up onto its top: a bar's lead nowhere, as nobody can stand on one.
    bool climbOnto = true;
};

/// A prop drawn from a shared mesh, and its collider when it has one.
enum class PropKind {
    Lamp,
    Tree,
    Bench,
    Hydrant,
    TrafficLight,
    WaterTank,
    Container,
    Barrel,
    Bollard,
    Fountain,
    Count
};
struct Prop {
    PropKind kind = PropKind::Lamp;
    Vec3 position{0};  ///< Its base, on the surface it stands on.
    float yaw = 0;     ///< deg; forward is +z turned by yaw.
    eng::Color tint{1, 1, 1, 1};
};

struct Place {
    std::string name;
    Vec3 position{0};  ///< On the ground, where the hero's feet go.
    Vec3 forward{0, 0, 1};
};

/// A walkway point. Links go both ways for walkers; `neighbors` are the forward links, `prevs` the backward ones.
struct PavementWaypoint {
    Vec3 position{0};
    std::vector<int> neighbors;
    std::vector<int> prevs;
    Vec3 left{1, 0, 0};  ///< Unit, to the left of the forward direction.
    float laneWidth = 3;
    uint32_t allowed = ~0u;  ///< Bits of the walker types that may step onto it: all of them.
    bool crossing = false;   ///< On the road, between two kerbs.
    bool kerb = false;       ///< The stop point before a crossing.
    int junction = -1;       ///< The junction whose lights govern it (kerb waypoints).
    std::string name;
};

/// A zebra: kerb, the points on the road, kerb.
struct Crossing {
    std::vector<int> waypoints;
    int junction = -1;
    int approach = 0;  ///< Which road arm of the junction it crosses (0 north, 1 east, 2 south, 3 west).
};

/// A directed point of a traffic lane.
struct LaneWaypoint {
    Vec3 position{0};
    std::vector<int> neighbors;
    std::vector<int> prevs;
    std::vector<int> otherLanes;  ///< The lane beside, same direction, for changing lanes.
    float speed = 30;             ///< km/h.
    uint32_t allowed = ~0u;       ///< Bits of the vehicle types that may drive it: all of them.
    bool stop = false;            ///< A stop line: held by the junction's lights.
    bool giveWay = false;         ///< Yields to crossing traffic.
    bool slowDown = false;        ///< Approaching a junction or a bend.
    int junction = -1;
    int blink = 0;  ///< Turn ahead: 0 none, 1 left, 2 right.
    std::string name;
};

struct Junction {
    Vec3 center{0};
    int arms = 4;                ///< Roads that meet here.
    bool lit = false;            ///< Traffic lights; otherwise give-way.
    float cycleSeconds = 24;     ///< s; north-south green first, then east-west.
    float amberSeconds = 3;      ///< s; at the end of each half.
    std::vector<int> stopLanes;  ///< Lane waypoints at its stop lines.
    std::vector<int> crossings;  ///< Crossings it owns.
    std::vector<int> signals;    ///< Props (traffic lights) that show its state.
};

/// Where spawning may start, for the population's density control.
struct SpawnPoint {
    Vec3 position{0};
    int waypoint = -1;  ///< Pavement waypoint, or -1 for a free point (police units).
};

/// Square cells that bucket the waypoints.
struct GridCell {
    Vec3 center{0};
    std::vector<int> pavement;
    std::vector<int> pavementSpawns;
    std::vector<int> lanes;
    std::vector<int> junctions;
};
struct CityGrid {
    float cellSize = 50;
    Vec3 corner{0};  ///< The south-west corner; rows run north along z, columns east along x.
    int rows = 0;
    int columns = 0;
    std::vector<GridCell> cells;         ///< rows × columns, row by row.
    int CellIndex(Vec3 position) const;  ///< Clamped into the grid.
};

struct Rect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    float width() const { return x1 - x0; }
    float depth() const { return z1 - z0; }
    Vec3 center(float y = 0) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
    bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

/// What the minimap paints, in order.
struct MapArea {
    Rect rect;
    eng::Color color;
};

/// A straight for take-off: its middle, its direction, length and width.
struct Runway {
    Vec3 center{0};
    Vec3 direction{1, 0, 0};
    float length = 0;
    float width = 0;
};

struct CityLayout {
    Rect land;                ///< The island, quays included.
    Rect world;               ///< Land and the water round it that the map shows.
    std::vector<Rect> water;  ///< The sea, in tiles.
    Runway runway;
    Vec3 helipad{0};        ///< The pad's surface, at its middle.
    Vec3 tankSpot{0};       ///< Clear level ground by the apron for the tank.
    int avenueStreet = -1;  ///< The north-south street the towers line; -1 when the plan has none.
    float kerb = 0.15f;
    float kerbCornerOffset = 7.5f;  ///< From a junction's centre to its corner posts, along each axis.
    std::vector<Piece> pieces;
    std::vector<Solid> solids;
    std::vector<Prop> props;
    std::vector<Place> places;
    std::vector<PavementWaypoint> pavement;
    std::vector<Crossing> crossings;
    std::vector<LaneWaypoint> lanes;
    std::vector<Junction> junctions;
    std::vector<SpawnPoint> spawns;
    std::vector<MapArea> map;
    CityGrid grid;

    const Place* FindPlace(const std::string& name) const;
};

/// The collider of a prop standing at `at`.
Solid PropSolid(PropKind kind, Vec3 at, float yaw = 0);

/// Works the island out; the same plan gives the same layout.
CityLayout LayOutCity(const CityPlan& plan);

}  // namespace art
