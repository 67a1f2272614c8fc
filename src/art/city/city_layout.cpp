#include "art/city/city_layout.h"

#include <algorithm>
#include <cmath>

#include "art/city/city_networks.h"
#include "art/city/city_palette.h"
#include "art/city/city_plan.h"
#include "art/city/street_grid.h"
#include "engine/math/random.h"

namespace art {
namespace {

using eng::Color;
namespace pal = palette;

constexpr float kGroundDepth = 3;     ///< m; the land's slabs reach this far below the road.
constexpr float kGroundTile = 38;     ///< m; ground colliders are tiled no larger than this.
constexpr float kBoundsHeight = 160;  ///< m; the invisible walls round the island.
constexpr float kWaterLevel = -1.2f;  ///< m.

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

class CityMaker {
public:
    CityMaker(const CityPlan& plan, CityLayout& out) : plan_(plan), grid_(plan), out_(out), random_(plan.seed) {}

    void Make() {
        out_.kerb = plan_.kerbHeight;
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

private:
    float kerb() const { return plan_.kerbHeight; }

    // The island

    void LayOutLand() {
        out_.land = {grid_.x0 - plan_.shore, grid_.z0 - plan_.airfieldDepth, grid_.east() + plan_.docksWidth,
                     grid_.north() + plan_.shore};
        float sea = 260;
        out_.world = {out_.land.x0 - sea, out_.land.z0 - sea, out_.land.x1 + sea, out_.land.z1 + sea};
    }

    /// Slabs with their top at road level under the whole island, tiled for the sweeps' sake.
    void LayOutGround() {
        const Rect& land = out_.land;
        TileSolids({land.x0, land.z0, land.x1, land.z1}, -kGroundDepth, 0, 0, "Ground");
        // The quay wall the island stands on, seen from the water.
        float h = kGroundDepth + kWaterLevel + 0.2f;
        Vec3 c = land.center(-kGroundDepth * 0.5f);
        AddWall({c.x, c.y, land.z0 + 0.5f}, {land.width(), kGroundDepth, 1.0f});
        AddWall({c.x, c.y, land.z1 - 0.5f}, {land.width(), kGroundDepth, 1.0f});
        AddWall({land.x0 + 0.5f, c.y, c.z}, {1.0f, kGroundDepth, land.depth()});
        AddWall({land.x1 - 0.5f, c.y, c.z}, {1.0f, kGroundDepth, land.depth()});
        (void)h;
        // Water to the horizon, one flat sheet in tiles: far enough out that the fog has closed over its edge
        // from anywhere a camera goes.
        constexpr float kSeaReach = 1200;  // m beyond the land
        const Rect w{land.x0 - kSeaReach, land.z0 - kSeaReach, land.x1 + kSeaReach, land.z1 + kSeaReach};
        for (float x = w.x0; x < w.x1; x += 200)
            for (float z = w.z0; z < w.z1; z += 200) {
                float x1 = std::min(w.x1, x + 200), z1 = std::min(w.z1, z + 200);
                out_.water.push_back({x, z, x1, z1});
            }
    }

    void AddWall(Vec3 center, Vec3 size) {
        Piece p;
        p.center = center;
        p.size = size;
        p.color = pal::kQuayWall;
        p.topColor = pal::kQuay;
        p.castShadows = false;
        out_.pieces.push_back(p);
    }

    /// Collider boxes over a rectangle, from y0 to y1, no tile wider than kGroundTile.
    void TileSolids(Rect r, float y0, float y1, int layer, const std::string& name) {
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

    /// A raised slab: drawn as one piece with a patterned top, collided as tiles.
    void Raise(Rect r, float top, Paint paint, Color color, const std::string& name, float bottom = -0.3f) {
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

    // Streets

    void LayOutStreetSurfaces() {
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

    /// A carriageway from `from` to `to` along its street (z for yaw 0, x for yaw 90), at `across` on the other
    /// axis; cut where the zebras are, so that no two surfaces lie on each other.
    void AddRoad(float across, float from, float to, bool zebras, float yaw) {
        float h = grid_.road * 0.5f;
        float zebraHalf = 1.5f;
        std::vector<std::pair<float, Paint>> cuts;  // (end of a stretch, its paint)
        if (zebras) {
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

    /// The pavements on the outer side of the streets round the grid.
    void LayOutOuterPavements() {
        float p = grid_.pavement, x0 = grid_.x0, z0 = grid_.z0, x1 = grid_.east(), z1 = grid_.north();
        Raise({x0, z0, x1, z0 + p}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
        Raise({x0, z1 - p, x1, z1}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
        Raise({x0, z0 + p, x0 + p, z1 - p}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
        Raise({x1 - p, z0 + p, x1, z1 - p}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
    }

    // Blocks

    void LayOutBlock(int i, int j) {
        Rect plinth = grid_.Plinth(i, j);
        Rect block = grid_.Block(i, j);
        char district = grid_.District(plan_, i, j);
        // The pavement ring, then the block's own ground.
        float p = grid_.pavement;
        Raise({plinth.x0, plinth.z0, plinth.x1, block.z0}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
        Raise({plinth.x0, block.z1, plinth.x1, plinth.z1}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
        Raise({plinth.x0, block.z0, block.x0, block.z1}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
        Raise({block.x1, block.z0, plinth.x1, block.z1}, kerb(), Paint::Paving, pal::kPaving, "Pavement");
        (void)p;
        switch (district) {
            case 'A':
                Raise(block, kerb(), Paint::Paving, Shade(pal::kPaving, 0.92f), "Block");
                LayOutTowers(i, j, block);
                break;
            case 'P':
                Raise(block, kerb(), Paint::Paving, Color{0.9f, 0.8f, 0.64f, 1}, "Block");
                LayOutPlaza(block);
                break;
            case 'Y':
                Raise(block, kerb(), Paint::Grass, pal::kGrass, "Block");
                if (!yardMade_) {
                    LayOutYard(block);
                    yardMade_ = true;
                } else {
                    LayOutPark(block);
                }
                break;
            case 'X':
                Raise(block, kerb(), Paint::Paving, Shade(pal::kPaving, 0.9f), "Block");
                LayOutArena(block, arenas_++);
                break;
            default:
                Raise(block, kerb(), Paint::Paving, Shade(pal::kPaving, 0.96f), "Block");
                LayOutRooftops(i, j, block);
                break;
        }
    }

    /// Picks a colour index unlike the last few picked, so that no two neighbours share one.
    int PickColour(int count, std::vector<int>& recent) {
        for (int tries = 0; tries < 32; ++tries) {
            int c = random_.Range(0, count);
            if (std::find(recent.begin(), recent.end(), c) == recent.end()) {
                recent.push_back(c);
                if (recent.size() > 3) recent.erase(recent.begin());
                return c;
            }
        }
        return 0;
    }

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
    float AddBuilding(Rect foot, float height, const BuildingStyle& style, int tiers, const std::string& name) {
        float base = kerb();
        float y = base;
        Rect r = foot;
        float inset = std::min(foot.width(), foot.depth()) * 0.12f;
        for (int t = 0; t < tiers; ++t) {
            float top = t == tiers - 1 ? base + height : base + height * (t == 0 ? 0.6f : 0.85f);
            float bottom = y;
            if (t == 0 && style.shopFront) {
                AddFacade(r, bottom, bottom + 4.2f, Paint::ShopFront, Shade(style.wall, 0.85f), style.windowCell);
                AddAwnings(r, bottom + 3.3f, style);
                bottom += 4.2f;
            }
            AddFacade(r, bottom, top, Paint::Windows, style.wall, style.windowCell);
            AddCornice(r, top, style.trim);
            Solid s;
            s.center = r.center((y + top + 0.3f) * 0.5f);
            s.size = {r.width(), top + 0.3f - y, r.depth()};
            s.layer = plan_.layers.building;
            s.name = name;
            out_.solids.push_back(s);
            AddGrappleStrips(r, top + 0.3f);
            y = top;
            if (t + 1 < tiers) r = {r.x0 + inset, r.z0 + inset, r.x1 - inset, r.z1 - inset};
        }
        AddRoofClutter(r, y + 0.3f);
        return y + 0.3f;
    }

    void AddFacade(Rect r, float y0, float y1, Paint paint, Color color, Vec2 cell) {
        Piece p;
        p.center = r.center((y0 + y1) * 0.5f);
        p.size = {r.width(), y1 - y0, r.depth()};
        p.sides = paint;
        p.color = color;
        p.topColor = pal::kRoof;
        out_.pieces.push_back(p);
        (void)cell;
    }

    /// A lip round the roof, standing 0.3 m above it: a ledge to grab and the roof's own surface.
    void AddCornice(Rect r, float top, Color trim) {
        Piece p;
        p.center = r.center(top - 0.2f);
        p.size = {r.width() + 0.8f, 1.0f, r.depth() + 0.8f};
        p.color = trim;
        p.topColor = pal::kRoof;
        out_.pieces.push_back(p);
    }

    void AddAwnings(Rect r, float y, const BuildingStyle& style) {
        auto awning = [&](Vec3 c, float length, float yaw) {
            Piece p;
            p.center = c;
            p.size = {length, 0.12f, 1.6f};
            p.yaw = yaw;
            p.pitch = -14;
            p.color = style.awning;
            p.topColor = style.awning;
            out_.pieces.push_back(p);
        };
        float len = 0.6f;
        if (style.streetSides & 1) awning({(r.x0 + r.x1) * 0.5f, y, r.z1 + 0.75f}, r.width() * len, 0);
        if (style.streetSides & 4) awning({(r.x0 + r.x1) * 0.5f, y, r.z0 - 0.75f}, r.width() * len, 180);
        if (style.streetSides & 2) awning({r.x1 + 0.75f, y, (r.z0 + r.z1) * 0.5f}, r.depth() * len, 90);
        if (style.streetSides & 8) awning({r.x0 - 0.75f, y, (r.z0 + r.z1) * 0.5f}, r.depth() * len, 270);
    }

    /// Strips along each roof edge that the grapple catches; nothing drawn.
    void AddGrappleStrips(Rect r, float roof) {
        float t = 0.3f;
        auto strip = [&](Vec3 c, Vec3 size) {
            Solid s;
            s.center = c;
            s.size = size;
            s.layer = plan_.layers.grappleLedge;
            s.name = "GrappleStrip";
            out_.solids.push_back(s);
        };
        float y = roof + 0.05f;
        strip({(r.x0 + r.x1) * 0.5f, y, r.z1 + 0.2f}, {r.width(), 0.1f, t});
        strip({(r.x0 + r.x1) * 0.5f, y, r.z0 - 0.2f}, {r.width(), 0.1f, t});
        strip({r.x1 + 0.2f, y, (r.z0 + r.z1) * 0.5f}, {t, 0.1f, r.depth()});
        strip({r.x0 - 0.2f, y, (r.z0 + r.z1) * 0.5f}, {t, 0.1f, r.depth()});
    }

    void AddRoofClutter(Rect r, float roof) {
        if (r.width() < 9 || r.depth() < 9) return;
        // Kept 3 m inside the edges, so that the grapple strips have their headroom.
        Rect inner{r.x0 + 3, r.z0 + 3, r.x1 - 3, r.z1 - 3};
        int boxes = random_.Range(1, 4);
        for (int b = 0; b < boxes; ++b) {
            Piece p;
            Vec3 size{random_.Range(1.5f, 3.5f), random_.Range(1.0f, 2.2f), random_.Range(1.5f, 3.0f)};
            p.center = {
                random_.Range(inner.x0 + size.x * 0.5f, std::max(inner.x0 + size.x * 0.5f, inner.x1 - size.x * 0.5f)),
                roof + size.y * 0.5f,
                random_.Range(inner.z0 + size.z * 0.5f, std::max(inner.z0 + size.z * 0.5f, inner.z1 - size.z * 0.5f))};
            p.size = size;
            p.color = pal::kConcrete;
            p.topColor = Shade(pal::kConcrete, 0.9f);
            out_.pieces.push_back(p);
            Solid s;
            s.center = p.center;
            s.size = size;
            s.layer = plan_.layers.obstacle;
            s.name = "RoofUnit";
            out_.solids.push_back(s);
        }
        if (random_.Chance(0.6f)) {
            Vec3 at{inner.x1 - 1.5f, roof, inner.z1 - 1.5f};
            out_.props.push_back({PropKind::WaterTank, at, random_.Range(0.0f, 90.0f), {1, 1, 1, 1}});
            AddPropSolid(PropKind::WaterTank, at);
        }
    }

    void AddPropSolid(PropKind kind, Vec3 at, float yaw = 0) {
        Solid s = PropSolid(kind, at, yaw);
        s.layer = plan_.layers.obstacle;
        out_.solids.push_back(s);
    }

    int StreetSides(Rect foot, Rect block) const {
        int sides = 0;
        if (foot.z1 > block.z1 - 1) sides |= 1;
        if (foot.x1 > block.x1 - 1) sides |= 2;
        if (foot.z0 < block.z0 + 1) sides |= 4;
        if (foot.x0 < block.x0 + 1) sides |= 8;
        return sides;
    }

    void LayOutTowers(int i, int j, Rect block) {
        // Two towers split across the block, the gap well off the middle, so the block's centre is inside one.
        float split = random_.Chance(0.5f) ? random_.Range(8.0f, 12.0f) : -random_.Range(8.0f, 12.0f);
        float gap = 5;
        float mid = (block.z0 + block.z1) * 0.5f + split;
        Rect towers[2] = {{block.x0 + 2, block.z0 + 2, block.x1 - 2, mid - gap * 0.5f},
                          {block.x0 + 2, mid + gap * 0.5f, block.x1 - 2, block.z1 - 2}};
        float lastHeight = -100;
        for (const Rect& foot : towers) {
            BuildingStyle style;
            style.wall = pal::kTowers[PickColour(int(std::size(pal::kTowers)), recentTowers_)];
            style.trim = random_.Chance(0.5f) ? pal::kTrim : pal::kDarkTrim;
            style.windowCell = {random_.Range(2.6f, 3.6f), random_.Range(3.4f, 4.0f)};
            style.shopFront = true;
            style.awning = pal::kAwnings[size_t(random_.Range(0, int(std::size(pal::kAwnings))))];
            style.streetSides = StreetSides(foot, block);
            float h;
            do
                h = random_.Range(plan_.towerMinHeight, plan_.towerMaxHeight);
            while (std::abs(h - lastHeight) < 12);
            lastHeight = h;
            AddBuilding(foot, h, style, h > 70 ? 3 : 2, "Tower");
        }
        (void)i, (void)j;
    }

    void LayOutRooftops(int i, int j, Rect block) {
        // A ring of narrow lots round a yard, with gaps between them to jump.
        constexpr int kLots = 3;
        float lot = block.width() / kLots;
        float lastHeight = -100;
        for (int a = 0; a < kLots; ++a)
            for (int b = 0; b < kLots; ++b) {
                if (a == 1 && b == 1) continue;
                float gapA = random_.Range(1.6f, 3.2f), gapB = random_.Range(1.6f, 3.2f);
                Rect foot{block.x0 + float(a) * lot + (a == 0 ? 1.0f : gapA),
                          block.z0 + float(b) * lot + (b == 0 ? 1.0f : gapB),
                          block.x0 + float(a + 1) * lot - (a == kLots - 1 ? 1.0f : gapA),
                          block.z0 + float(b + 1) * lot - (b == kLots - 1 ? 1.0f : gapB)};
                BuildingStyle style;
                style.wall = pal::kWalls[PickColour(int(std::size(pal::kWalls)), recentWalls_)];
                style.trim = random_.Chance(0.7f) ? pal::kTrim : pal::kDarkTrim;
                style.windowCell = {random_.Range(2.4f, 3.4f), random_.Range(3.2f, 3.8f)};
                style.shopFront = true;
                style.awning = pal::kAwnings[size_t(random_.Range(0, int(std::size(pal::kAwnings))))];
                style.streetSides = StreetSides(foot, block);
                float h;
                do
                    h = random_.Range(plan_.roofMinHeight, plan_.roofMaxHeight);
                while (std::abs(h - lastHeight) < 3);
                lastHeight = h;
                AddBuilding(foot, h, style, 1, "Shop");
            }
        // The courtyard in the middle: a tree and a bench.
        Vec3 c = block.center(kerb());
        out_.props.push_back({PropKind::Tree, c, random_.Range(0.0f, 360.0f), {1, 1, 1, 1}});
        AddPropSolid(PropKind::Tree, c);
        if (!rooftopsPlace_) {
            // On a roof at the block's street corner, looking across the gaps.
            rooftopsPlace_ = true;
            // On the tallest roof of the block, at its corner by the courtyard, looking across the lower roofs.
            auto top = [](const Solid* s) { return s->center.y + s->size.y * 0.5f; };
            const Solid* roof = nullptr;
            for (int a = 0; a < kLots; ++a)
                for (int b = 0; b < kLots; ++b)
                    if (const Solid* s =
                            HighestSolidAt(block.x0 + lot * (float(a) + 0.5f), block.z0 + lot * (float(b) + 0.5f)))
                        if (!roof || top(s) > top(roof)) roof = s;
            if (roof) {
                Vec3 centre = block.center(0);
                Vec3 h = roof->size * 0.5f;
                Vec3 at{roof->center.x + (centre.x > roof->center.x ? h.x - 1.2f : 1.2f - h.x), top(roof),
                        roof->center.z + (centre.z > roof->center.z ? h.z - 1.2f : 1.2f - h.z)};
                out_.places.push_back({"rooftops", at, eng::Normalized(eng::Flat(centre - at))});
            }
        }
        (void)i, (void)j;
    }

    const Solid* HighestSolidAt(float x, float z) const {
        const Solid* best = nullptr;
        for (const Solid& s : out_.solids)
            if (s.layer == plan_.layers.building && std::abs(s.center.x - x) < s.size.x * 0.5f &&
                std::abs(s.center.z - z) < s.size.z * 0.5f)
                if (!best || s.center.y + s.size.y * 0.5f > best->center.y + best->size.y * 0.5f) best = &s;
        return best;
    }

    void LayOutPlaza(Rect block) {
        Vec3 c = block.center(kerb());
        out_.props.push_back({PropKind::Fountain, c, 0, {1, 1, 1, 1}});
        AddPropSolid(PropKind::Fountain, c);
        for (int k = 0; k < 8; ++k) {
            float a = float(k) * 45.0f + 22.5f;
            Vec3 d{std::sin(glm::radians(a)), 0, std::cos(glm::radians(a))};
            Vec3 tree = c + d * 20.0f;
            out_.props.push_back({PropKind::Tree, tree, a, {1, 1, 1, 1}});
            AddPropSolid(PropKind::Tree, tree);
            Vec3 bench = c + d * 12.0f;
            out_.props.push_back({PropKind::Bench, bench, a + 180, {1, 1, 1, 1}});
            AddPropSolid(PropKind::Bench, bench, a + 180);
        }
        // The spawn: south-west of the fountain, looking north-east to the towers.
        Vec3 spawn = c + Vec3(-7, 0, -7);
        if (!out_.FindPlace("plaza")) out_.places.push_back({"plaza", spawn, eng::Normalized(Vec3(1, 0, 0.35f))});
    }

    /// Drawn only: trim that lies on or against something that already collides.
    void AddPiece(Vec3 center, Vec3 size, Color color) {
        Piece p;
        p.center = center;
        p.size = size;
        p.color = color;
        p.topColor = color;
        out_.pieces.push_back(p);
    }

    void AddBlock(Vec3 base, Vec3 size, Color color, int layer, const std::string& name, float yaw = 0) {
        Piece p;
        p.center = base + Vec3(0, size.y * 0.5f, 0);
        p.size = size;
        p.yaw = yaw;
        p.color = color;
        p.topColor = Shade(color, 1.15f);
        out_.pieces.push_back(p);
        Solid s;
        s.center = p.center;
        s.size = size;
        s.yaw = yaw;
        s.layer = layer;
        s.name = name;
        out_.solids.push_back(s);
    }

    void LayOutYard(Rect block) {
        // A soft training floor over the lawn, a few centimetres proud of it.
        float pad = 0.04f;
        Rect floor{block.x0 + 3, block.z0 + 3, block.x1 - 3, block.z1 - 3};
        Piece p;
        p.center = floor.center(kerb() + pad * 0.5f - 0.05f);
        p.size = {floor.width(), pad + 0.1f, floor.depth()};
        p.color = {0.75f, 0.35f, 0.25f, 1};
        p.top = Paint::Paving;
        p.topColor = {0.86f, 0.45f, 0.32f, 1};
        p.castShadows = false;
        out_.pieces.push_back(p);
        TileSolids(floor, kerb() - 0.2f, kerb() + pad, 0, "TrainingFloor");
        float y = kerb() + pad;
        Vec3 c = block.center(y);
        // Training kit in bright colours, so that each piece reads at a glance.
        Color stone{0.3f, 0.62f, 0.86f, 1}, wood{0.72f, 0.52f, 0.32f, 1}, orange{0.98f, 0.68f, 0.2f, 1};
        int ob = plan_.layers.obstacle;
        // Steps up to a platform 2 m high with 3 m of clear ground in front, and a 4.5 m drop facing a wall 2 m out.
        for (int s = 0; s < 5; ++s)
            AddBlock(c + Vec3(-22, 0, -20 + float(s) * 0.8f), {4, 0.4f * float(s + 1), 0.8f}, stone, ob, "Step");
        AddBlock(c + Vec3(-22, 0, -14.5f), {6, 2.0f, 6}, orange, ob, "LowDrop");
        AddBlock(c + Vec3(-10, 0, -22), {6, 4.5f, 6}, stone, ob, "HighDrop");
        AddBlock(c + Vec3(-10, 0, -16.8f), {8, 3, 0.6f}, Shade(stone, 0.9f), ob, "DropWall");
        // Vault walls: one thin, one deep box; a narrow beam.
        AddBlock(c + Vec3(0, 0, -20), {4, 1.0f, 0.35f}, orange, ob, "VaultWall");
        AddBlock(c + Vec3(6, 0, -20), {2.5f, 1.1f, 1.2f}, stone, ob, "VaultBox");
        AddBlock(c + Vec3(14, 0, -18), {0.3f, 0.6f, 10}, wood, ob, "Beam");
        // Cover walls, 1.2 m and 2 m, facing the open lawn.
        AddBlock(c + Vec3(-14, 0, 8), {4, 1.2f, 0.5f}, pal::kConcrete, plan_.layers.cover, "CoverLow");
        AddBlock(c + Vec3(-6, 0, 8), {4, 2.0f, 0.5f}, pal::kConcrete, plan_.layers.cover, "CoverHigh");
        // A wall to run along, on the building layer, and a climbing wall with ledges every 1.5 m from 3 m up to
        // its top at 9 m, where the last one lies flush with the top to climb onto and drop from.
        AddBlock(c + Vec3(22, 0, 0), {0.8f, 7, 24}, pal::kWalls[2], plan_.layers.building, "RunWall");
        // The climbing wall stays off the building layer, so that nobody starts a wall run on it.
        AddBlock(c + Vec3(0, 0, 20), {12, 9, 1.2f}, pal::kWalls[7], ob, "ClimbWall");
        for (int l = 0; l < 5; ++l) {
            AddBlock(c + Vec3(0, 3.0f + 1.5f * float(l) - 0.15f, 19.275f), {10, 0.15f, 0.25f}, pal::kTrim,
                     plan_.layers.ledge, "Ledge");
            out_.solids.back().climbFace = {0, 0, -1};
        }
        // Two free bars between posts.
        for (int b = 0; b < 2; ++b) {
            float x = 8 + float(b) * 3.0f;
            AddBlock(c + Vec3(x, 0, 6), {0.25f, 3.2f, 0.25f}, pal::kDarkTrim, ob, "BarPost");
            AddBlock(c + Vec3(x, 0, 10), {0.25f, 3.2f, 0.25f}, pal::kDarkTrim, ob, "BarPost");
            AddBlock(c + Vec3(x, 3.05f, 8), {0.08f, 0.08f, 4.2f}, pal::kRail, plan_.layers.ledge, "Bar");
            // Holds along the bar's east side: nothing under them, so they are hung free.
            out_.solids.back().climbFace = {1, 0, 0};
            out_.solids.back().climbOnto = false;
        }
        for (int k = 0; k < 4; ++k) {
            Vec3 t = c + Vec3(-24 + float(k) * 16, 0, 26);
            out_.props.push_back({PropKind::Tree, t, float(k) * 70, {1, 1, 1, 1}});
            AddPropSolid(PropKind::Tree, t);
        }
        out_.places.push_back({"yard", c + Vec3(-7.3f, 0, -5.7f), eng::Normalized(Vec3(0.6f, 0, 1))});
    }

    void LayOutPark(Rect block) {
        Vec3 c = block.center(kerb());
        for (int k = 0; k < 9; ++k) {
            Vec3 t = c + Vec3(random_.Range(-22.0f, 22.0f), 0, random_.Range(-22.0f, 22.0f));
            out_.props.push_back({PropKind::Tree, t, random_.Range(0.0f, 360.0f), {1, 1, 1, 1}});
            AddPropSolid(PropKind::Tree, t);
        }
        for (int k = 0; k < 3; ++k) {
            Vec3 b = c + Vec3(-10 + float(k) * 10, 0, 0);
            out_.props.push_back({PropKind::Bench, b, 0, {1, 1, 1, 1}});
            AddPropSolid(PropKind::Bench, b);
        }
    }

    void LayOutArena(Rect block, int index) {
        // Walls round a sand floor, a gateway in the street side.
        Vec3 c = block.center(kerb());
        float half = block.width() * 0.5f - 4, h = 7, t = 1.2f;
        Color wall = index % 2 == 0 ? Color{0.85f, 0.45f, 0.35f, 1} : Color{0.4f, 0.55f, 0.8f, 1};
        int layer = plan_.layers.building;
        Piece sand;
        sand.center = c + Vec3(0, 0.02f, 0);
        sand.size = {half * 2 - t, 0.04f, half * 2 - t};
        sand.color = pal::kSand;
        sand.topColor = pal::kSand;
        sand.castShadows = false;
        out_.pieces.push_back(sand);
        AddBlock(c + Vec3(0, 0, half), {half * 2 + t, h, t}, wall, layer, "ArenaWall");
        AddBlock(c + Vec3(half, 0, 0), {t, h, half * 2 - t}, wall, layer, "ArenaWall");
        AddBlock(c + Vec3(-half, 0, 0), {t, h, half * 2 - t}, wall, layer, "ArenaWall");
        float door = 6;
        float side = (half * 2 + t - door) * 0.5f;
        AddBlock(c + Vec3(-(door + side) * 0.5f, 0, -half), {side, h, t}, wall, layer, "ArenaWall");
        AddBlock(c + Vec3((door + side) * 0.5f, 0, -half), {side, h, t}, wall, layer, "ArenaWall");
        // Pilasters outside and a coping along the top, so the walls read as built.
        Color light = Shade(wall, 1.18f);
        for (float u = -half; u <= half + 0.01f; u += half / 4) {
            for (Vec3 at : {Vec3(u, 0, half + t * 0.5f + 0.2f), Vec3(half + t * 0.5f + 0.2f, 0, u),
                            Vec3(-half - t * 0.5f - 0.2f, 0, u)})
                AddPiece(c + at + Vec3(0, h * 0.5f, 0), {0.8f, h, 0.8f}, light);
            if (std::abs(u) > door * 0.5f + 1)
                AddPiece(c + Vec3(u, h * 0.5f, -half - t * 0.5f - 0.2f), {0.8f, h, 0.8f}, light);
        }
        // Inside, pilasters too, and a painted band at head height round the ring.
        float in = half - t * 0.5f - 0.2f;
        for (float u = -half + half / 4; u < half - 0.01f; u += half / 4) {
            AddPiece(c + Vec3(u, h * 0.5f, in), {0.8f, h, 0.4f}, light);
            AddPiece(c + Vec3(in, h * 0.5f, u), {0.4f, h, 0.8f}, light);
            AddPiece(c + Vec3(-in, h * 0.5f, u), {0.4f, h, 0.8f}, light);
        }
        Color band = index % 2 == 0 ? Color{0.98f, 0.85f, 0.3f, 1} : Color{0.95f, 0.95f, 0.98f, 1};
        AddPiece(c + Vec3(0, 3.0f, half - t * 0.5f - 0.03f), {half * 2 - t, 0.5f, 0.06f}, band);
        AddPiece(c + Vec3(half - t * 0.5f - 0.03f, 3.0f, 0), {0.06f, 0.5f, half * 2 - t}, band);
        AddPiece(c + Vec3(-half + t * 0.5f + 0.03f, 3.0f, 0), {0.06f, 0.5f, half * 2 - t}, band);
        AddPiece(c + Vec3(0, h + 0.2f, half), {half * 2 + t + 0.6f, 0.4f, t + 0.6f}, light);
        AddPiece(c + Vec3(half, h + 0.2f, 0), {t + 0.6f, 0.4f, half * 2 + t + 0.6f}, light);
        AddPiece(c + Vec3(-half, h + 0.2f, 0), {t + 0.6f, 0.4f, half * 2 + t + 0.6f}, light);
        for (float sx : {-1.0f, 1.0f})
            AddPiece(c + Vec3(sx * (door + side) * 0.5f, h + 0.2f, -half), {side + 0.6f, 0.4f, t + 0.6f}, light);
        for (float sx : {-1.0f, 1.0f})
            AddPiece(c + Vec3(sx * (door * 0.5f + 0.6f), (h + 1.6f) * 0.5f, -half), {1.3f, h + 1.6f, t + 0.4f},
                     pal::kYellowPaint);
        // Cover inside: low walls and crates to fight round.
        int cover = plan_.layers.cover;
        AddBlock(c + Vec3(-9, 0, -4), {5, 1.2f, 0.6f}, pal::kConcrete, cover, "ArenaCover");
        AddBlock(c + Vec3(9, 0, 4), {5, 1.2f, 0.6f}, pal::kConcrete, cover, "ArenaCover");
        AddBlock(c + Vec3(0, 0, 10), {0.6f, 2.0f, 6}, pal::kConcrete, cover, "ArenaCover");
        for (Vec3 at : {Vec3(-12, 0, 12), Vec3(13, 0, -12), Vec3(-3, 0, -13)})
            AddBlock(c + at, {1.6f, 1.6f, 1.6f}, Color{0.78f, 0.56f, 0.34f, 1}, cover, "ArenaCrate");
        // The portal over the gateway.
        Piece lintel;
        lintel.center = c + Vec3(0, h + 0.8f, -half);
        lintel.size = {door + 2, 1.6f, t + 0.4f};
        lintel.color = pal::kYellowPaint;
        lintel.topColor = pal::kYellowPaint;
        out_.pieces.push_back(lintel);
        if (index == 0) out_.places.push_back({"arena", c + Vec3(1.5f, 0, -half + 9), {0, 0, 1}});
    }

    // The airfield along the south shore

    void LayOutAirfield() {
        float y = kerb();
        Rect a{out_.land.x0, out_.land.z0, out_.land.x1, grid_.z0};
        Raise(a, y, Paint::Grass, Shade(pal::kGrass, 0.95f), "Airfield");
        float runwayZ = a.z0 + 30;
        float length = plan_.runwayLength;
        float x0 = a.x0 + 40;
        Piece runway;
        runway.center = {x0 + length * 0.5f, y + 0.02f, runwayZ};
        runway.size = {30, 0.04f, length};
        runway.yaw = 90;
        runway.sides = Paint::Count;
        runway.top = Paint::Runway;
        runway.topColor = pal::kRunway;
        runway.castShadows = false;
        out_.pieces.push_back(runway);
        out_.runway = {runway.center, {1, 0, 0}, length, 30};
        TileSolids({x0, runwayZ - 15, x0 + length, runwayZ + 15}, y - 0.3f, y + 0.04f, 0, "Runway");
        // The apron north of the runway, with the helipad and the hangar.
        Rect apron{x0, runwayZ + 18, x0 + length, runwayZ + 60};
        Piece ap;
        ap.center = apron.center(y + 0.02f);
        ap.size = {apron.width(), 0.04f, apron.depth()};
        ap.sides = Paint::Count;
        ap.top = Paint::Paving;
        ap.topColor = Shade(pal::kConcrete, 0.86f);
        ap.castShadows = false;
        out_.pieces.push_back(ap);
        TileSolids(apron, y - 0.3f, y + 0.04f, 0, "Apron");
        // Taxi lines: from the runway up the apron to the hangar, painted 2 cm proud.
        for (float tx = x0 + 20; tx < x0 + length; tx += 60) {
            Piece line;
            line.center = {tx, y + 0.05f, (runwayZ + 15 + apron.z1) * 0.5f};
            line.size = {0.4f, 0.02f, apron.z1 - runwayZ - 15};
            line.color = pal::kYellowPaint;
            line.topColor = pal::kYellowPaint;
            line.castShadows = false;
            out_.pieces.push_back(line);
        }
        Piece edge;
        edge.center = {x0 + length * 0.5f, y + 0.05f, apron.z0 + 3};
        edge.size = {length - 4, 0.02f, 0.4f};
        edge.color = pal::kYellowPaint;
        edge.topColor = pal::kYellowPaint;
        edge.castShadows = false;
        out_.pieces.push_back(edge);
        Vec3 pad{x0 + length + 30, y, runwayZ + 30};
        Piece helipad;
        helipad.center = pad + Vec3(0, 0.15f, 0);
        helipad.size = {20, 0.3f, 20};
        helipad.color = pal::kDarkTrim;
        helipad.topColor = Color{0.3f, 0.34f, 0.4f, 1};
        out_.pieces.push_back(helipad);
        TileSolids({pad.x - 10, pad.z - 10, pad.x + 10, pad.z + 10}, y, y + 0.3f, 0, "Helipad");
        for (Vec3 bar : {Vec3(-3, 0, 0), Vec3(3, 0, 0)}) {
            Piece p;
            p.center = pad + bar + Vec3(0, 0.31f, 0);
            p.size = {1, 0.02f, 7};
            p.color = pal::kYellowPaint;
            p.topColor = pal::kYellowPaint;
            p.castShadows = false;
            out_.pieces.push_back(p);
        }
        Piece cross;
        cross.center = pad + Vec3(0, 0.31f, 0);
        cross.size = {5, 0.02f, 1};
        cross.color = pal::kYellowPaint;
        cross.topColor = pal::kYellowPaint;
        cross.castShadows = false;
        out_.pieces.push_back(cross);
        out_.helipad = pad + Vec3(0, 0.3f, 0);
        BuildingStyle hangar;
        hangar.wall = Color{0.75f, 0.78f, 0.82f, 1};
        hangar.trim = pal::kDarkTrim;
        hangar.windowCell = {6, 6};
        float hx = x0 + length - 95;
        AddBuilding({hx, apron.z1 + 4, hx + 40, apron.z1 + 26}, 12, hangar, 1, "Hangar");
        BuildingStyle tower = hangar;
        tower.wall = Color{0.95f, 0.95f, 0.92f, 1};
        tower.windowCell = {2.5f, 3};
        AddBuilding({hx + 55, apron.z1 + 6, hx + 63, apron.z1 + 14}, 18, tower, 2, "ControlTower");
        out_.tankSpot = {x0 + 120, y, apron.z1 - 8};
        Piece door;
        door.center = {hx + 20, y + 4.8f, apron.z1 + 3.9f};
        door.size = {32, 9.6f, 0.3f};
        door.color = {0.4f, 0.44f, 0.5f, 1};
        door.topColor = door.color;
        out_.pieces.push_back(door);
        out_.places.push_back(
            {"airfield", {x0 + length - 4, y + 0.04f, apron.z0 + 12}, eng::Normalized(Vec3(-1, 0, 0.3f))});
        out_.places.push_back({"flat", {x0 + 6, y + 0.04f, runwayZ + 1.5f}, {1, 0, 0}});
    }

    // The docks along the east shore

    void LayOutDocks() {
        float y = kerb();
        Rect d{grid_.east(), grid_.z0, out_.land.x1, grid_.north()};
        Raise(d, y, Paint::Paving, pal::kQuay, "Docks");
        int ob = plan_.layers.obstacle;
        Vec3 c = d.center(y);
        // Rows of containers, some stacked, with lanes between them to fight along.
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 6; ++k) {
                if ((row + k) % 4 == 1) continue;
                Vec3 base = c + Vec3(-14 + float(row) * 9, 0, -70 + float(k) * 15);
                AddContainer(base);
                if (random_.Chance(0.35f)) AddContainer(base + Vec3(0, 2.6f, 0));
            }
        for (int k = 0; k < 10; ++k) {
            Vec3 b = c + Vec3(random_.Range(-20.0f, 20.0f), 0, random_.Range(20.0f, 60.0f));
            out_.props.push_back({PropKind::Barrel, b, 0, pal::kContainers[size_t(k % 5)]});
            AddPropSolid(PropKind::Barrel, b);
        }
        // A ramp up onto a loading deck by the water.
        Vec3 deck = c + Vec3(18, 0, 75);
        AddBlock(deck, {12, 2.5f, 14}, pal::kConcrete, ob, "LoadingDeck");
        float len = 12, rise = 2.5f;
        float pitch = glm::degrees(std::atan2(rise, len));
        Piece ramp;
        float slope = std::sqrt(len * len + rise * rise);
        ramp.center = deck + Vec3(0, rise * 0.5f - 0.2f, -7 - len * 0.5f);
        ramp.size = {8, 0.4f, slope};
        ramp.pitch = -pitch;
        ramp.color = Shade(pal::kConcrete, 0.9f);
        ramp.topColor = pal::kYellowPaint;
        out_.pieces.push_back(ramp);
        Solid rs;
        rs.center = ramp.center;
        rs.size = ramp.size;
        rs.pitch = ramp.pitch;
        rs.layer = 0;
        rs.name = "Ramp";
        out_.solids.push_back(rs);
        // A wall beyond the deck, for riding into and for jumps that fall short.
        AddBlock(deck + Vec3(-14, 0, 0), {0.8f, 3, 16}, Shade(pal::kConcrete, 0.95f), plan_.layers.building,
                 "RideWall");
        // Bollards along the quay edge.
        for (float z = d.z0 + 8; z < d.z1 - 4; z += 14) {
            Vec3 b{d.x1 - 3, y, z};
            out_.props.push_back({PropKind::Bollard, b, 0, {1, 1, 1, 1}});
            AddPropSolid(PropKind::Bollard, b);
        }
        AddCrane({d.x1 - 10, y, c.z - 30});
        AddCrane({d.x1 - 10, y, c.z + 28});
        out_.places.push_back({"docks", c + Vec3(-22, 0, -56), eng::Normalized(Vec3(1, 0, 0.55f))});
    }

    void AddContainer(Vec3 base) {
        Color col = pal::kContainers[size_t(random_.Range(0, int(std::size(pal::kContainers))))];
        out_.props.push_back({PropKind::Container, base, random_.Chance(0.5f) ? 0.0f : 180.0f, col});
        Solid s = PropSolid(PropKind::Container, base);
        s.layer = plan_.layers.cover;
        s.name = "Container";
        out_.solids.push_back(s);
    }

    /// A gantry crane astride the quay edge, its boom over the water.
    void AddCrane(Vec3 at) {
        Color yellow{0.98f, 0.75f, 0.12f, 1};
        float h = 16, span = 12, depth = 8;
        for (float x : {-span * 0.5f, span * 0.5f})
            for (float z : {-depth * 0.5f, depth * 0.5f})
                AddBlock(at + Vec3(x, 0, z), {0.8f, h, 0.8f}, yellow, plan_.layers.obstacle, "CraneLeg");
        for (float z : {-depth * 0.5f, depth * 0.5f}) {
            Piece beam;
            beam.center = at + Vec3(6, h + 0.6f, z);
            beam.size = {span + 18, 1.2f, 0.9f};
            beam.color = yellow;
            beam.topColor = yellow;
            out_.pieces.push_back(beam);
        }
        Piece cab;
        cab.center = at + Vec3(10, h - 1.2f, 0);
        cab.size = {3, 2.4f, 3};
        cab.color = {0.3f, 0.32f, 0.36f, 1};
        cab.topColor = yellow;
        out_.pieces.push_back(cab);
        Piece rope;
        rope.center = at + Vec3(10, h - 6, 0);
        rope.size = {0.06f, 7.2f, 0.06f};
        rope.color = pal::kDarkTrim;
        rope.topColor = pal::kDarkTrim;
        out_.pieces.push_back(rope);
    }

    // Quays to the west and north

    void LayOutShore() {
        float y = kerb();
        const Rect& l = out_.land;
        Raise({l.x0, grid_.z0, grid_.x0, l.z1}, y, Paint::Paving, pal::kQuay, "Quay");
        Raise({grid_.x0, grid_.north(), l.x1, l.z1}, y, Paint::Paving, pal::kQuay, "Quay");
        // A rail along every shore.
        auto rail = [&](Vec3 a, Vec3 b) {
            Vec3 d = b - a;
            float len = eng::Length(d);
            Piece p;
            p.center = (a + b) * 0.5f + Vec3(0, y + 1.0f, 0);
            p.size = {0.12f, 0.12f, len};
            p.yaw = glm::degrees(std::atan2(d.x, d.z));
            p.color = pal::kRail;
            p.topColor = pal::kRail;
            out_.pieces.push_back(p);
            for (float t = 0; t <= len; t += 4) {
                Piece post;
                post.center = a + d * (t / len) + Vec3(0, y + 0.5f, 0);
                post.size = {0.1f, 1.0f, 0.1f};
                post.color = pal::kRail;
                post.topColor = pal::kRail;
                out_.pieces.push_back(post);
            }
        };
        float m = 1.2f;
        rail({l.x0 + m, 0, l.z0 + m}, {l.x1 - m, 0, l.z0 + m});
        rail({l.x1 - m, 0, l.z0 + m}, {l.x1 - m, 0, l.z1 - m});
        rail({l.x1 - m, 0, l.z1 - m}, {l.x0 + m, 0, l.z1 - m});
        rail({l.x0 + m, 0, l.z1 - m}, {l.x0 + m, 0, l.z0 + m});
    }

    /// Walls that nobody sees, at the rail, and a lid on them: nothing that flies leaves the island over them.
    void LayOutBounds() {
        const Rect& l = out_.land;
        float t = 1, m = 1.2f;
        auto wall = [&](Rect r) {
            for (float y = -kGroundDepth; y < kBoundsHeight; y += kGroundTile)
                TileSolids(r, y, std::min(kBoundsHeight, y + kGroundTile), plan_.layers.bounds, "Bounds");
        };
        wall({l.x0, l.z0, l.x1, l.z0 + m});
        wall({l.x0, l.z1 - m, l.x1, l.z1});
        wall({l.x0, l.z0 + m, l.x0 + m, l.z1 - m});
        wall({l.x1 - m, l.z0 + m, l.x1, l.z1 - m});
        Solid lid;
        lid.center = l.center(kBoundsHeight + t * 0.5f);
        lid.size = {l.width(), t, l.depth()};
        lid.layer = plan_.layers.bounds;
        lid.name = "Bounds";
        out_.solids.push_back(lid);
    }

    /// Slabs high over the avenue that a swing hangs from; on their own layer, nothing drawn.
    void LayOutSwingSlabs() {
        int street = AvenueStreet();
        if (street < 0) return;
        float x = grid_.StreetX(street);
        float height = 32, width = 2 * (0.3f * height) + 6;
        for (float z = grid_.StreetZ(0); z <= grid_.StreetZ(grid_.blocksZ); z += 40) {
            Solid s;
            s.center = {x, height, z};
            s.size = {grid_.corridor, 0.3f, width};
            s.layer = plan_.layers.swingLedge;
            s.name = "SwingSlab";
            out_.solids.push_back(s);
        }
        Vec3 start{x + 2, 0, grid_.StreetZ(0) + 14};
        out_.places.push_back({"avenue", start, {0, 0, 1}});
        out_.avenueStreet = street;
    }

    /// The north-south street with the most tower blocks on both sides.
    int AvenueStreet() const {
        int best = -1, bestCount = 0;
        for (int i = 1; i < grid_.blocksX; ++i) {
            int count = 0;
            for (int j = 0; j < grid_.blocksZ; ++j)
                count += grid_.District(plan_, i - 1, j) == 'A' && grid_.District(plan_, i, j) == 'A';
            if (count > bestCount) best = i, bestCount = count;
        }
        return best;
    }

    // The minimap

    void LayOutMap() {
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
                m.push_back({grid_.Plinth(i, j), pal::kPaving});
                m.push_back({grid_.Block(i, j), c});
            }
    }

    const CityPlan& plan_;
    StreetGrid grid_;
    CityLayout& out_;
    eng::Random random_;
    std::vector<int> recentWalls_, recentTowers_;
    bool yardMade_ = false;
    bool rooftopsPlace_ = false;
    int arenas_ = 0;
};

}  // namespace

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
        case PropKind::Count:
            break;
    }
    return s;
}

const Place* CityLayout::FindPlace(const std::string& name) const {
    for (const Place& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

int CityGrid::CellIndex(Vec3 position) const {
    if (rows <= 0 || columns <= 0) return -1;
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
