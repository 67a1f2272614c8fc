/*
 * Turns a city plan into plain layout data without touching the scene. LayOutCity wraps an empty
 * layout in a CityMaker, and Make runs the steps that append to it: pieces to draw, solids to
 * collide with, water tiles and map areas. Drawn and solid shapes are separate lists, so a step
 * that needs both has to add both, as Raise does. The lookups near the end read a finished layout
 * or grid.
 */
#include "art/city/city_layout.h"

#include <algorithm>
#include <cmath>

#include "art/city/city_maker.h"
#include "art/city/city_networks.h"
#include "art/city/city_palette.h"
#include "art/city/city_plan.h"

namespace art {
namespace {
namespace pal = palette;
}  // namespace

// The order matters: LayOutLand sets the land and world rectangles that LayOutGround and LayOutMap
// read, and LayOutMap also needs the runway to be set by the time it runs.
void CityMaker::Make() {
    out_.kerb = plan_.kerbHeight;
    // Measured from a street's centre line to 0.6 short of the pavement's far edge: a road of 10
    // and a pavement of 3 give 5 + 3 - 0.6 = 7.4.
    out_.kerbCornerOffset = grid_.road * 0.5f + grid_.pavement - 0.6f;
    LayOutLand();
    LayOutGround();
    LayOutStreetSurfaces();
    LayOutOuterPavements();
    for (int j = 0; j < grid_.blocksZ; ++j)
        for (int i = 0; i < grid_.blocksX; ++i)
            LayOutBlock(i, j);
    LayOutAirfield();
    LayOutDocks();
    LayOutShore();
    LayOutBounds();
    LayOutSwingSlabs();
    LayOutStreetNetworks(plan_, grid_, out_);
    LayOutMap();
}

// The land is the street grid widened by a different margin on each side: shore to the west and
// north, airfield to the south, docks to the east. The world adds 260 of sea all round, and is
// what the minimap covers.
void CityMaker::LayOutLand() {
    out_.land = {grid_.x0 - plan_.shore, grid_.z0 - plan_.airfieldDepth, grid_.east() + plan_.docksWidth,
                 grid_.north() + plan_.shore};
    float sea = 260;
    out_.world = {out_.land.x0 - sea, out_.land.z0 - sea, out_.land.x1 + sea, out_.land.z1 + sea};
}

void CityMaker::LayOutGround() {
    const Rect& land = out_.land;
    // The top of these tiles is at y = 0, level with the road surfaces, which add no solids of
    // their own; this ground is what carries anything on the streets.
    TileSolids({land.x0, land.z0, land.x1, land.z1}, -kGroundDepth, 0, 0, "Ground");
    // The quay wall the island stands on, seen from the water.
    float h = kGroundDepth + kWaterLevel + 0.2f;
    Vec3 c = land.center(-kGroundDepth * 0.5f);
    // Each wall is 1 thick and set in by half of that, so its outer face is flush with the land's
    // edge. The walls are only drawn, as the ground tiles already fill the same space.
    AddWall({c.x, c.y, land.z0 + 0.5f}, {land.width(), kGroundDepth, 1.0f});
    AddWall({c.x, c.y, land.z1 - 0.5f}, {land.width(), kGroundDepth, 1.0f});
    AddWall({land.x0 + 0.5f, c.y, c.z}, {1.0f, kGroundDepth, land.depth()});
    AddWall({land.x1 - 0.5f, c.y, c.z}, {1.0f, kGroundDepth, land.depth()});
    (void)h;
    // Water to the horizon, one flat sheet in tiles: far enough out that the fog has closed over its edge
    // from anywhere a camera goes.
    constexpr float kSeaReach = 1200;  // m beyond the land
    const Rect w{land.x0 - kSeaReach, land.z0 - kSeaReach, land.x1 + kSeaReach, land.z1 + kSeaReach};
    // The last tile in each direction is trimmed to the edge: a span of 2900 gives 14 tiles of 200
    // and one of 100. The sheet also runs on beneath the land.
    for (float x = w.x0; x < w.x1; x += 200)
        for (float z = w.z0; z < w.z1; z += 200) {
            float x1 = std::min(w.x1, x + 200), z1 = std::min(w.z1, z + 200);
            out_.water.push_back({x, z, x1, z1});
        }
}

void CityMaker::AddWall(Vec3 center, Vec3 size) {
    Piece p;
    p.center = center;
    p.size = size;
    p.color = pal::kQuayWall;
    p.topColor = pal::kQuay;
    p.castShadows = false;
    out_.pieces.push_back(p);
}

// Splits the box into equal tiles no wider than kGroundTile, so they meet exactly with no sliver
// at the end: if the limit were 50, a side of 120 would become 3 tiles of 40. At least one tile is
// made each way, which also keeps an empty side from dividing by zero.
void CityMaker::TileSolids(Rect r, float y0, float y1, int layer, const std::string& name) {
    int nx = std::max(1, int(std::ceil(r.width() / kGroundTile)));
    int nz = std::max(1, int(std::ceil(r.depth() / kGroundTile)));
    float dx = r.width() / float(nx), dz = r.depth() / float(nz);
    for (int a = 0; a < nx; ++a)
        for (int b = 0; b < nz; ++b) {
            Solid s;
            s.center = {r.x0 + (float(a) + 0.5f) * dx, (y0 + y1) * 0.5f, r.z0 + (float(b) + 0.5f) * dz};
            s.size = {dx, y1 - y0, dz};
            s.layer = layer;
            s.name = name;
            out_.solids.push_back(s);
        }
}

// Drawn as a single box with kerb-coloured sides, but collided with as tiles over the same volume;
// a change to one shape has to reach the other.
void CityMaker::Raise(Rect r, float top, Paint paint, Color color, const std::string& name, float bottom) {
    Piece p;
    p.center = r.center((top + bottom) * 0.5f);
    p.size = {r.width(), top - bottom, r.depth()};
    p.color = pal::kKerb;
    p.top = paint;
    p.topColor = color;
    p.castShadows = false;
    out_.pieces.push_back(p);
    TileSolids(r, bottom, top, 0, name);
}

void CityMaker::LayOutStreetSurfaces() {
    // Carriageways stop half a road short of each street's centre line, where the junction square
    // begins, so surfaces at the same height don't overlap. A grid of 3 by 2 blocks gets 8
    // north-south stretches, 9 east-west ones and 12 junctions.
    float h = grid_.road * 0.5f;
    // North-south carriageways between the junctions, then east-west ones, then the junction squares.
    for (int i = 0; i <= grid_.blocksX; ++i)
        for (int j = 0; j < grid_.blocksZ; ++j) {
            bool zebras = grid_.HasBlock(i - 1, j) && grid_.HasBlock(i, j);
            AddRoad(grid_.StreetX(i), grid_.StreetZ(j) + h, grid_.StreetZ(j + 1) - h, zebras, 0);
        }
    for (int j = 0; j <= grid_.blocksZ; ++j)
        for (int i = 0; i < grid_.blocksX; ++i) {
            bool zebras = grid_.HasBlock(i, j - 1) && grid_.HasBlock(i, j);
            AddRoad(grid_.StreetZ(j), grid_.StreetX(i) + h, grid_.StreetX(i + 1) - h, zebras, 90);
        }
    for (int i = 0; i <= grid_.blocksX; ++i)
        for (int j = 0; j <= grid_.blocksZ; ++j) {
            Piece p;
            p.center = {grid_.StreetX(i), -0.05f, grid_.StreetZ(j)};
            p.size = {grid_.road, 0.1f, grid_.road};
            p.top = Paint::Junction;
            p.topColor = pal::kAsphalt;
            p.sides = Paint::Count;
            p.castShadows = false;
            out_.pieces.push_back(p);
        }
}

// Lays one carriageway as a run of flat pieces. The length is always along the piece's own z, and
// a yaw of 90 turns it onto x, which is why the centre swaps its coordinates.
void CityMaker::AddRoad(float across, float from, float to, bool zebras, float yaw) {
    float h = grid_.road * 0.5f;
    float zebraHalf = 1.5f;
    std::vector<std::pair<float, Paint>> cuts;  // (end of a stretch, its paint)
    if (zebras) {
        // Crossings are measured from the junction centres, half a road beyond each end. With a
        // road of 10, a crossing of 8 and a stretch from 5 to 55, a = 8 and b = 52, so the zebras
        // cover 6.5 to 9.5 and 50.5 to 53.5.
        float a = from - h + grid_.crossing, b = to + h - grid_.crossing;
        cuts = {{a - zebraHalf, Paint::Road},
                {a + zebraHalf, Paint::Zebra},
                {b - zebraHalf, Paint::Road},
                {b + zebraHalf, Paint::Zebra},
                {to, Paint::Road}};
    } else {
        cuts = {{to, Paint::Road}};
    }
    float start = from;
    for (auto [end, paint] : cuts) {
        // A cut that ends at or before the start is dropped, and the next one begins from the same
        // place. In the example above, a crossing of 6 ends the first road cut at 4.5, so the
        // zebra starts straight away at 5.
        if (end <= start) continue;
        Piece p;
        float mid = (start + end) * 0.5f;
        p.center = yaw == 0 ? Vec3(across, -0.05f, mid) : Vec3(mid, -0.05f, across);
        p.size = {grid_.road, 0.1f, end - start};
        p.yaw = yaw;
        p.top = paint;
        p.topColor = pal::kAsphalt;
        p.sides = Paint::Count;
        p.castShadows = false;
        out_.pieces.push_back(p);
        start = end;
    }
}

void CityMaker::LayOutOuterPavements() {
    float p = grid_.pavement, x0 = grid_.x0, z0 = grid_.z0, x1 = grid_.east(), z1 = grid_.north();
    Raise({x0, z0, x1, z0 + p}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
    Raise({x0, z1 - p, x1, z1}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
    // The west and east strips are shortened by a pavement's width at both ends, because the south
    // and north strips already hold the corners.
    Raise({x0, z0 + p, x0 + p, z1 - p}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
    Raise({x1 - p, z0 + p, x1, z1 - p}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
}

// Lists areas from back to front, since the painter lets later ones cover earlier ones. Streets
// get no entry of their own: they are the land's asphalt left showing between the plinths.
void CityMaker::LayOutMap() {
    auto& m = out_.map;
    const Rect& l = out_.land;
    m.push_back({out_.world, pal::kWater});
    m.push_back({l, pal::kAsphalt});
    m.push_back({{l.x0, grid_.z0, grid_.x0, l.z1}, pal::kQuay});
    m.push_back({{grid_.x0, grid_.north(), l.x1, l.z1}, pal::kQuay});
    m.push_back({{grid_.east(), grid_.z0, l.x1, grid_.north()}, Shade(pal::kQuay, 0.9f)});
    m.push_back({{l.x0, l.z0, l.x1, grid_.z0}, Shade(pal::kGrass, 0.95f)});
    const Runway& r = out_.runway;
    m.push_back({{r.center.x - r.length * 0.5f, r.center.z - r.width * 0.5f, r.center.x + r.length * 0.5f,
                  r.center.z + r.width * 0.5f},
                 pal::kRunway});
    for (int j = 0; j < grid_.blocksZ; ++j)
        for (int i = 0; i < grid_.blocksX; ++i) {
            char d = grid_.District(plan_, i, j);
            Color c = d == 'Y'   ? pal::kGrass
                      : d == 'A' ? Color{0.55f, 0.62f, 0.75f, 1}
                      : d == 'P' ? Color{0.93f, 0.9f, 0.82f, 1}
                      : d == 'X' ? Color{0.85f, 0.55f, 0.4f, 1}
                                 : Color{0.85f, 0.72f, 0.6f, 1};
            // The plinth goes in first, so its paving stays visible wherever it reaches beyond the
            // block.
            m.push_back({grid_.Plinth(i, j), pal::kPaving});
            m.push_back({grid_.Block(i, j), c});
        }
}

// Gives a prop a simple box standing on the given point: a lamp placed at y = 0.15 has its centre
// at 2.9 and reaches up to 5.65.
Solid PropSolid(PropKind kind, Vec3 at, float yaw) {
    Solid s;
    s.yaw = yaw;
    s.name = "Prop";
    auto box = [&](Vec3 size) {
        s.size = size;
        s.center = at + Vec3(0, size.y * 0.5f, 0);
    };
    switch (kind) {
        case PropKind::Lamp:
            box({0.3f, 5.5f, 0.3f});
            break;
        case PropKind::Tree:
            box({0.5f, 3.0f, 0.5f});
            break;
        case PropKind::Bench:
            box({1.8f, 0.9f, 0.6f});
            break;
        case PropKind::Hydrant:
            box({0.35f, 0.8f, 0.35f});
            break;
        case PropKind::TrafficLight:
            box({0.3f, 3.6f, 0.3f});
            break;
        case PropKind::WaterTank:
            box({2.6f, 4.5f, 2.6f});
            break;
        case PropKind::Container:
            box({2.6f, 2.6f, 6.1f});
            break;
        case PropKind::Barrel:
            box({0.7f, 1.0f, 0.7f});
            break;
        case PropKind::Bollard:
            box({0.4f, 0.6f, 0.4f});
            break;
        case PropKind::Fountain:
            box({7.0f, 1.0f, 7.0f});
            break;
        // Not a real prop: the solid keeps its default size and centre, and the position is
        // ignored.
        case PropKind::Count:
            break;
    }
    return s;
}

// The first match wins if names repeat, and null means there is none. The pointer leads into the
// layout's own list, so it must not outlive the layout or a change to that list.
const Place* CityLayout::FindPlace(const std::string& name) const {
    for (const Place& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

int CityGrid::CellIndex(Vec3 position) const {
    // An empty grid has no cell to give, and the clamps below need an upper bound that is not
    // negative.
    if (rows <= 0 || columns <= 0) return -1;
    // Positions outside the grid get the nearest edge cell rather than -1. With the corner at 0,
    // cells of 50 and 4 columns, x = 120 and z = 60 give row 1, column 2 and index 6.
    int row = std::clamp(int(std::floor((position.z - corner.z) / cellSize)), 0, rows - 1);
    int column = std::clamp(int(std::floor((position.x - corner.x) / cellSize)), 0, columns - 1);
    return row * columns + column;
}

CityLayout LayOutCity(const CityPlan& plan) {
    CityLayout layout;
    CityMaker(plan, layout).Make();
    return layout;
}

}  // namespace art
