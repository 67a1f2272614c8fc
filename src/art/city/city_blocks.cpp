/*
 * Turns blocks of the city plan into drawn pieces, solids with a layer, props and named places,
 * all appended to out_. LayOutBlock lays pavement and ground, then picks a layout by district
 * letter, and the layouts build on small helpers that add a box, a building or a prop. Random
 * choices come from one shared generator, so adding, removing or moving a draw changes what is
 * built after it. Members remember across blocks which colours were used lately, how many arenas
 * exist, and whether the yard and the rooftop viewpoint are already made.
 */
#include <algorithm>
#include <cmath>

#include "art/city/city_maker.h"
#include "art/city/city_palette.h"
#include "art/city/city_plan.h"

namespace art {
namespace {
namespace pal = palette;
}  // namespace

void CityMaker::LayOutBlock(int i, int j) {
    Rect plinth = grid_.Plinth(i, j);
    Rect block = grid_.Block(i, j);
    char district = grid_.District(plan_, i, j);
    // The pavement ring, then the block's own ground.
    float p = grid_.pavement;
    // The two strips along x run the full width and include the corners. The two along z span only
    // the block's depth, so the four meet without overlapping.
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
            // Only the first 'Y' block becomes the training yard; later ones become parks.
            if (!yardMade_) {
                LayOutYard(block);
                yardMade_ = true;
            } else {
                LayOutPark(block);
            }
            break;
        case 'X':
            Raise(block, kerb(), Paint::Paving, Shade(pal::kPaving, 0.9f), "Block");
            // The running number sets the arena's colours, and number 0 also gets the named place.
            LayOutArena(block, arenas_++);
            break;
        // Any letter not handled above is laid out as rooftops.
        default:
            Raise(block, kerb(), Paint::Paving, Shade(pal::kPaving, 0.96f), "Block");
            LayOutRooftops(i, j, block);
            break;
    }
}

// Draws an index that is not among the last three in `recent`, so near neighbours differ in
// colour. The tries are limited because with three colours or fewer all may be recent; the answer
// is then 0, and it is not recorded.
int CityMaker::PickColour(int count, std::vector<int>& recent) {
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

// Stacks tiers, each narrower than the one below, and returns the height of the top roof surface.
// With height 100 and three tiers the walls end 60, 85 and 100 m above the kerb; with two, at 60
// and 100.
float CityMaker::AddBuilding(Rect foot, float height, const BuildingStyle& style, int tiers, const std::string& name) {
    float base = kerb();
    float y = base;
    Rect r = foot;
    // Taken once from the full footprint, so each setback is equally deep: a 20 m shorter side
    // steps in 2.4 m on each side per tier.
    float inset = std::min(foot.width(), foot.depth()) * 0.12f;
    for (int t = 0; t < tiers; ++t) {
        float top = t == tiers - 1 ? base + height : base + height * (t == 0 ? 0.6f : 0.85f);
        float bottom = y;
        // The shop front takes the lowest 4.2 m and the windows start above it. Only `bottom`
        // moves; y stays at the tier's foot, so that the solid below covers both parts.
        if (t == 0 && style.shopFront) {
            AddFacade(r, bottom, bottom + 4.2f, Paint::ShopFront, Shade(style.wall, 0.85f), style.windowCell);
            AddAwnings(r, bottom + 3.3f, style);
            bottom += 4.2f;
        }
        AddFacade(r, bottom, top, Paint::Windows, style.wall, style.windowCell);
        AddCornice(r, top, style.trim);
        Solid s;
        // The solid ends 0.3 m above the wall, which is the top of the cornice, so the roof's
        // surface matches what is drawn.
        s.center = r.center((y + top + 0.3f) * 0.5f);
        s.size = {r.width(), top + 0.3f - y, r.depth()};
        s.layer = plan_.layers.building;
        s.name = name;
        out_.solids.push_back(s);
        AddGrappleStrips(r, top + 0.3f);
        // The next tier starts at the wall's top rather than the roof surface, so its foot is sunk
        // 0.3 m and leaves no gap.
        y = top;
        // The last tier does not shrink the rectangle, because the roof clutter needs the
        // footprint of the top tier.
        if (t + 1 < tiers) r = {r.x0 + inset, r.z0 + inset, r.x1 - inset, r.z1 - inset};
    }
    AddRoofClutter(r, y + 0.3f);
    return y + 0.3f;
}

void CityMaker::AddFacade(Rect r, float y0, float y1, Paint paint, Color color, Vec2 cell) {
    Piece p;
    p.center = r.center((y0 + y1) * 0.5f);
    p.size = {r.width(), y1 - y0, r.depth()};
    p.sides = paint;
    p.color = color;
    p.topColor = pal::kRoof;
    out_.pieces.push_back(p);
    (void)cell;
}

// Overhangs the wall by 0.4 m on each side and reaches from 0.7 m below the wall's top to 0.3 m
// above it. AddBuilding repeats that 0.3 for its solid and its roof height, so they must change
// together.
void CityMaker::AddCornice(Rect r, float top, Color trim) {
    Piece p;
    p.center = r.center(top - 0.2f);
    p.size = {r.width() + 0.8f, 1.0f, r.depth() + 0.8f};
    p.color = trim;
    p.topColor = pal::kRoof;
    out_.pieces.push_back(p);
}

void CityMaker::AddAwnings(Rect r, float y, const BuildingStyle& style) {
    auto awning = [&](Vec3 c, float length, float yaw) {
        // The slab is 1.6 m deep and centred 0.75 m out from the wall, so before the tilt its
        // inner edge sits 5 cm inside the wall.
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
    // The bits are those of StreetSides: 1 for the high z side, 2 for high x, 4 for low z and 8
    // for low x. The yaw turns the same tilted slab to each side, which is why the x sides take
    // their length from the depth.
    if (style.streetSides & 1) awning({(r.x0 + r.x1) * 0.5f, y, r.z1 + 0.75f}, r.width() * len, 0);
    if (style.streetSides & 4) awning({(r.x0 + r.x1) * 0.5f, y, r.z0 - 0.75f}, r.width() * len, 180);
    if (style.streetSides & 2) awning({r.x1 + 0.75f, y, (r.z0 + r.z1) * 0.5f}, r.depth() * len, 90);
    if (style.streetSides & 8) awning({r.x0 - 0.75f, y, (r.z0 + r.z1) * 0.5f}, r.depth() * len, 270);
}

// Adds solids without pieces, so the strips are not seen. Each lies 0.05 to 0.35 m outside the
// wall, within the cornice's 0.4 m overhang, and rises 0.1 m from the roof surface. AddBuilding
// calls this for each tier, so setbacks have strips too.
void CityMaker::AddGrappleStrips(Rect r, float roof) {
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

void CityMaker::AddRoofClutter(Rect r, float roof) {
    // With 3 m kept free on both sides, 9 m is the least that leaves 3 m to place things on.
    if (r.width() < 9 || r.depth() < 9) return;
    // Kept 3 m inside the edges, so that the grapple strips have their headroom.
    Rect inner{r.x0 + 3, r.z0 + 3, r.x1 - 3, r.z1 - 3};
    int boxes = random_.Range(1, 4);
    for (int b = 0; b < boxes; ++b) {
        Piece p;
        Vec3 size{random_.Range(1.5f, 3.5f), random_.Range(1.0f, 2.2f), random_.Range(1.5f, 3.0f)};
        // The max keeps the upper bound from falling below the lower one. On an inner width of 3 m
        // a box 3.5 m wide has its bounds at 1.75 and 1.25, so it is pinned at 1.75 and reaches
        // 0.5 m into the margin.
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
        // 1.5 m inside the inner rectangle, so 4.5 m from both roof edges at that corner.
        Vec3 at{inner.x1 - 1.5f, roof, inner.z1 - 1.5f};
        out_.props.push_back({PropKind::WaterTank, at, random_.Range(0.0f, 90.0f), {1, 1, 1, 1}});
        AddPropSolid(PropKind::WaterTank, at);
    }
}

// PropSolid gives the shape for the kind; the layer is set here because it comes from the plan.
void CityMaker::AddPropSolid(PropKind kind, Vec3 at, float yaw) {
    Solid s = PropSolid(kind, at, yaw);
    s.layer = plan_.layers.obstacle;
    out_.solids.push_back(s);
}

int CityMaker::StreetSides(Rect foot, Rect block) const {
    int sides = 0;
    if (foot.z1 > block.z1 - 1) sides |= 1;
    if (foot.x1 > block.x1 - 1) sides |= 2;
    if (foot.z0 < block.z0 + 1) sides |= 4;
    if (foot.x0 < block.x0 + 1) sides |= 8;
    return sides;
}

void CityMaker::LayOutTowers(int i, int j, Rect block) {
    // Two towers split across the block, the gap well off the middle, so the block's centre is inside one.
    float split = random_.Chance(0.5f) ? random_.Range(8.0f, 12.0f) : -random_.Range(8.0f, 12.0f);
    float gap = 5;
    // A split of 8 puts the 5 m gap between 5.5 and 10.5 m from the middle, so even the smallest
    // split keeps it clear of the centre.
    float mid = (block.z0 + block.z1) * 0.5f + split;
    Rect towers[2] = {{block.x0 + 2, block.z0 + 2, block.x1 - 2, mid - gap * 0.5f},
                      {block.x0 + 2, mid + gap * 0.5f, block.x1 - 2, block.z1 - 2}};
    // Far below the heights in use, so the first tower is never redrawn.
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
        // Redraws until the two towers differ by at least 12 m. The plan's range must allow that
        // for the loop to end; a range wider than 24 m always does.
        do
            h = random_.Range(plan_.towerMinHeight, plan_.towerMaxHeight);
        while (std::abs(h - lastHeight) < 12);
        lastHeight = h;
        AddBuilding(foot, h, style, h > 70 ? 3 : 2, "Tower");
    }
    (void)i, (void)j;
}

void CityMaker::LayOutRooftops(int i, int j, Rect block) {
    // A ring of narrow lots round a yard, with gaps between them to jump.
    constexpr int kLots = 3;
    // Lots take their size from the width on both axes, so the layout counts on a square block.
    float lot = block.width() / kLots;
    float lastHeight = -100;
    for (int a = 0; a < kLots; ++a)
        for (int b = 0; b < kLots; ++b) {
            // The middle lot stays empty and becomes the courtyard.
            if (a == 1 && b == 1) continue;
            // One pair of gaps serves both sides of a lot, and the space between neighbours is the
            // sum of their gaps: 3.2 to 6.4 m. Sides on the block's edge keep 1 m instead.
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
            // Compared only with the lot built just before, so that roofs next to each other in
            // building order differ by 3 m or more. A range wider than 6 m always lets the loop
            // end.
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
    // Only the first rooftops block sets this viewpoint.
    if (!rooftopsPlace_) {
        // On a roof at the block's street corner, looking across the gaps.
        rooftopsPlace_ = true;
        // On the tallest roof of the block, at its corner by the courtyard, looking across the lower roofs.
        auto top = [](const Solid* s) { return s->center.y + s->size.y * 0.5f; };
        // Points into out_.solids, so nothing may be added there until `at` is computed. Each lot
        // is probed at its centre; the courtyard yields null, because its tree is not on the
        // building layer.
        const Solid* roof = nullptr;
        for (int a = 0; a < kLots; ++a)
            for (int b = 0; b < kLots; ++b)
                if (const Solid* s =
                        HighestSolidAt(block.x0 + lot * (float(a) + 0.5f), block.z0 + lot * (float(b) + 0.5f)))
                    if (!roof || top(s) > top(roof)) roof = s;
        if (roof) {
            Vec3 centre = block.center(0);
            Vec3 h = roof->size * 0.5f;
            // Moves from the roof's centre toward the block's centre and stops 1.2 m short of the
            // edge. With the block at x 0 and a roof at -20 with half width 8, the spot is -20 +
            // 6.8 = -13.2.
            Vec3 at{roof->center.x + (centre.x > roof->center.x ? h.x - 1.2f : 1.2f - h.x), top(roof),
                    roof->center.z + (centre.z > roof->center.z ? h.z - 1.2f : 1.2f - h.z)};
            out_.places.push_back({"rooftops", at, eng::Normalized(eng::Flat(centre - at))});
        }
    }
    (void)i, (void)j;
}

// Scans the solids so far for the building with the highest top over a point, or null. Yaw is
// ignored, which suits AddBuilding since it sets none. The pointer lasts only until another solid
// is added.
const Solid* CityMaker::HighestSolidAt(float x, float z) const {
    const Solid* best = nullptr;
    for (const Solid& s : out_.solids)
        if (s.layer == plan_.layers.building && std::abs(s.center.x - x) < s.size.x * 0.5f &&
            std::abs(s.center.z - z) < s.size.z * 0.5f)
            if (!best || s.center.y + s.size.y * 0.5f > best->center.y + best->size.y * 0.5f) best = &s;
    return best;
}

void CityMaker::LayOutPlaza(Rect block) {
    Vec3 c = block.center(kerb());
    out_.props.push_back({PropKind::Fountain, c, 0, {1, 1, 1, 1}});
    AddPropSolid(PropKind::Fountain, c);
    for (int k = 0; k < 8; ++k) {
        // Angle 0 looks along +z and 90 along +x. The half step of 22.5 keeps the spokes off both
        // axes, so the straight ways to the fountain stay open.
        float a = float(k) * 45.0f + 22.5f;
        Vec3 d{std::sin(glm::radians(a)), 0, std::cos(glm::radians(a))};
        Vec3 tree = c + d * 20.0f;
        out_.props.push_back({PropKind::Tree, tree, a, {1, 1, 1, 1}});
        AddPropSolid(PropKind::Tree, tree);
        Vec3 bench = c + d * 12.0f;
        // The bench shares its tree's spoke, 8 m nearer the fountain, and is turned half round
        // from the tree's angle.
        out_.props.push_back({PropKind::Bench, bench, a + 180, {1, 1, 1, 1}});
        AddPropSolid(PropKind::Bench, bench, a + 180);
    }
    // The spawn: south-west of the fountain, looking north-east to the towers.
    Vec3 spawn = c + Vec3(-7, 0, -7);
    // A plan may have several plazas, but only the first gives the place.
    if (!out_.FindPlace("plaza")) out_.places.push_back({"plaza", spawn, eng::Normalized(Vec3(1, 0, 0.35f))});
}

// Decoration without a solid. The position is the box's centre, unlike AddBlock, which takes the
// middle of its underside.
void CityMaker::AddPiece(Vec3 center, Vec3 size, Color color) {
    Piece p;
    p.center = center;
    p.size = size;
    p.color = color;
    p.topColor = color;
    out_.pieces.push_back(p);
}

// Adds a piece and a matching solid standing on `base`: 2 m high from y 0.15, its centre is at
// 1.15. The solid goes in last, and callers rely on that to adjust it through out_.solids.back().
void CityMaker::AddBlock(Vec3 base, Vec3 size, Color color, int layer, const std::string& name, float yaw) {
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

void CityMaker::LayOutYard(Rect block) {
    // A soft training floor over the lawn, a few centimetres proud of it.
    float pad = 0.04f;
    Rect floor{block.x0 + 3, block.z0 + 3, block.x1 - 3, block.z1 - 3};
    Piece p;
    // The slab reaches from 0.10 m below the kerb height to 0.04 m above it, sunk into the lawn so
    // that no gap shows at its edge.
    p.center = floor.center(kerb() + pad * 0.5f - 0.05f);
    p.size = {floor.width(), pad + 0.1f, floor.depth()};
    p.color = {0.75f, 0.35f, 0.25f, 1};
    p.top = Paint::Paving;
    p.topColor = {0.86f, 0.45f, 0.32f, 1};
    p.castShadows = false;
    out_.pieces.push_back(p);
    TileSolids(floor, kerb() - 0.2f, kerb() + pad, 0, "TrainingFloor");
    // The kit stands on the mat, not on the lawn, so every height below counts from the mat's
    // surface.
    float y = kerb() + pad;
    Vec3 c = block.center(y);
    // Training kit in bright colours, so that each piece reads at a glance.
    Color stone{0.3f, 0.62f, 0.86f, 1}, wood{0.72f, 0.52f, 0.32f, 1}, orange{0.98f, 0.68f, 0.2f, 1};
    int ob = plan_.layers.obstacle;
    // Steps up to a platform 2 m high with 3 m of clear ground in front, and a 4.5 m drop facing a wall 2 m out.
    for (int s = 0; s < 5; ++s)
        AddBlock(c + Vec3(-22, 0, -20 + float(s) * 0.8f), {4, 0.4f * float(s + 1), 0.8f}, stone, ob, "Step");
    // The fifth step is 5 × 0.4 = 2 m high, level with this platform, whose near edge is at z
    // -17.5 and so covers the end of the steps.
    AddBlock(c + Vec3(-22, 0, -14.5f), {6, 2.0f, 6}, orange, ob, "LowDrop");
    AddBlock(c + Vec3(-10, 0, -22), {6, 4.5f, 6}, stone, ob, "HighDrop");
    // The platform ends at z -19 and this wall begins at -17.1, which leaves 1.9 m between them.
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
        // Subtracting the ledge's own 0.15 m puts the tops at 3, 4.5, 6, 7.5 and 9 m. In depth
        // each ends at z 19.4, exactly the wall's front face.
        AddBlock(c + Vec3(0, 3.0f + 1.5f * float(l) - 0.15f, 19.275f), {10, 0.15f, 0.25f}, pal::kTrim,
                 plan_.layers.ledge, "Ledge");
        // Points out of the wall, toward the side the ledges stick out on. It must follow AddBlock
        // directly, while the ledge is still the last solid.
        out_.solids.back().climbFace = {0, 0, -1};
    }
    // Two free bars between posts.
    for (int b = 0; b < 2; ++b) {
        float x = 8 + float(b) * 3.0f;
        AddBlock(c + Vec3(x, 0, 6), {0.25f, 3.2f, 0.25f}, pal::kDarkTrim, ob, "BarPost");
        AddBlock(c + Vec3(x, 0, 10), {0.25f, 3.2f, 0.25f}, pal::kDarkTrim, ob, "BarPost");
        // Runs 3.05 to 3.13 m up, just below the tops of the 3.2 m posts, and its 4.2 m length
        // ends inside both of them.
        AddBlock(c + Vec3(x, 3.05f, 8), {0.08f, 0.08f, 4.2f}, pal::kRail, plan_.layers.ledge, "Bar");
        // Holds along the bar's east side: nothing under them, so they are hung free.
        out_.solids.back().climbFace = {1, 0, 0};
        out_.solids.back().climbOnto = false;
    }
    // A row along the yard's high z side, at x -24, -8, 8 and 24, behind the climbing wall.
    for (int k = 0; k < 4; ++k) {
        Vec3 t = c + Vec3(-24 + float(k) * 16, 0, 26);
        out_.props.push_back({PropKind::Tree, t, float(k) * 70, {1, 1, 1, 1}});
        AddPropSolid(PropKind::Tree, t);
    }
    // Added without a check for an existing one, since LayOutBlock calls this function only once.
    out_.places.push_back({"yard", c + Vec3(-7.3f, 0, -5.7f), eng::Normalized(Vec3(0.6f, 0, 1))});
}

void CityMaker::LayOutPark(Rect block) {
    Vec3 c = block.center(kerb());
    for (int k = 0; k < 9; ++k) {
        // The trees spread over a 44 m square round the centre, so the block must be larger than
        // that to hold them.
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

void CityMaker::LayOutArena(Rect block, int index) {
    // Walls round a sand floor, a gateway in the street side.
    Vec3 c = block.center(kerb());
    float half = block.width() * 0.5f - 4, h = 7, t = 1.2f;
    Color wall = index % 2 == 0 ? Color{0.85f, 0.45f, 0.35f, 1} : Color{0.4f, 0.55f, 0.8f, 1};
    int layer = plan_.layers.building;
    Piece sand;
    sand.center = c + Vec3(0, 0.02f, 0);
    // Fits exactly between the inner faces of the walls: 50.8 m for a half of 26.
    sand.size = {half * 2 - t, 0.04f, half * 2 - t};
    sand.color = pal::kSand;
    sand.topColor = pal::kSand;
    sand.castShadows = false;
    out_.pieces.push_back(sand);
    // This wall is longer by its thickness and fills both corners; the side walls are shorter by
    // the same amount and fit between it and the gateway wall.
    AddBlock(c + Vec3(0, 0, half), {half * 2 + t, h, t}, wall, layer, "ArenaWall");
    AddBlock(c + Vec3(half, 0, 0), {t, h, half * 2 - t}, wall, layer, "ArenaWall");
    AddBlock(c + Vec3(-half, 0, 0), {t, h, half * 2 - t}, wall, layer, "ArenaWall");
    float door = 6;
    // What remains of the gateway side is shared by two walls. For a half of 26 that is (53.2 - 6)
    // / 2 = 23.6 m each, centred at 14.8, so they run from 3 to 26.6 and leave the 6 m opening.
    float side = (half * 2 + t - door) * 0.5f;
    AddBlock(c + Vec3(-(door + side) * 0.5f, 0, -half), {side, h, t}, wall, layer, "ArenaWall");
    AddBlock(c + Vec3((door + side) * 0.5f, 0, -half), {side, h, t}, wall, layer, "ArenaWall");
    // Pilasters outside and a coping along the top, so the walls read as built.
    Color light = Shade(wall, 1.18f);
    // Nine positions from corner to corner. The small tolerance keeps the last one when the added
    // steps round slightly above half.
    for (float u = -half; u <= half + 0.01f; u += half / 4) {
        for (Vec3 at : {Vec3(u, 0, half + t * 0.5f + 0.2f), Vec3(half + t * 0.5f + 0.2f, 0, u),
                        Vec3(-half - t * 0.5f - 0.2f, 0, u)})
            AddPiece(c + at + Vec3(0, h * 0.5f, 0), {0.8f, h, 0.8f}, light);
        // Leaves out pilasters within 4 m of the middle, which would stand in the gateway or
        // against its posts.
        if (std::abs(u) > door * 0.5f + 1)
            AddPiece(c + Vec3(u, h * 0.5f, -half - t * 0.5f - 0.2f), {0.8f, h, 0.8f}, light);
    }
    // Inside, pilasters too, and a painted band at head height round the ring.
    float in = half - t * 0.5f - 0.2f;
    // Starts and stops one step short of the corners, where pilasters of two walls would run into
    // each other. The gateway wall gets none inside.
    for (float u = -half + half / 4; u < half - 0.01f; u += half / 4) {
        AddPiece(c + Vec3(u, h * 0.5f, in), {0.8f, h, 0.4f}, light);
        AddPiece(c + Vec3(in, h * 0.5f, u), {0.4f, h, 0.8f}, light);
        AddPiece(c + Vec3(-in, h * 0.5f, u), {0.4f, h, 0.8f}, light);
    }
    Color band = index % 2 == 0 ? Color{0.98f, 0.85f, 0.3f, 1} : Color{0.95f, 0.95f, 0.98f, 1};
    // The bands are 6 cm thick and lie on the wall's inner face, while the pilasters stand out 0.4
    // m, so the bands seem to pass behind them.
    AddPiece(c + Vec3(0, 3.0f, half - t * 0.5f - 0.03f), {half * 2 - t, 0.5f, 0.06f}, band);
    AddPiece(c + Vec3(half - t * 0.5f - 0.03f, 3.0f, 0), {0.06f, 0.5f, half * 2 - t}, band);
    AddPiece(c + Vec3(-half + t * 0.5f + 0.03f, 3.0f, 0), {0.06f, 0.5f, half * 2 - t}, band);
    // Rests on the wall's top at height h and overhangs it by 0.3 m on each side.
    AddPiece(c + Vec3(0, h + 0.2f, half), {half * 2 + t + 0.6f, 0.4f, t + 0.6f}, light);
    AddPiece(c + Vec3(half, h + 0.2f, 0), {t + 0.6f, 0.4f, half * 2 + t + 0.6f}, light);
    AddPiece(c + Vec3(-half, h + 0.2f, 0), {t + 0.6f, 0.4f, half * 2 + t + 0.6f}, light);
    for (float sx : {-1.0f, 1.0f})
        AddPiece(c + Vec3(sx * (door + side) * 0.5f, h + 0.2f, -half), {side + 0.6f, 0.4f, t + 0.6f}, light);
    // The posts run from 2.95 to 4.25 m off the middle, hiding the ends of the gateway walls, and
    // rise to 8.6 m, the top of the lintel.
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
    // Starts at the wall's height of 7 m and has no solid, so the way through stays open.
    lintel.center = c + Vec3(0, h + 0.8f, -half);
    lintel.size = {door + 2, 1.6f, t + 0.4f};
    lintel.color = pal::kYellowPaint;
    lintel.topColor = pal::kYellowPaint;
    out_.pieces.push_back(lintel);
    // Only the first arena gives the place: 9 m in from the gateway's line, a little to one side,
    // facing into the ring.
    if (index == 0) out_.places.push_back({"arena", c + Vec3(1.5f, 0, -half + 9), {0, 0, 1}});
}

}  // namespace art
