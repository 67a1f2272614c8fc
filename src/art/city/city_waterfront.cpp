/*
 * Builds what surrounds the street blocks: airfield, docks, quays, railings, invisible bounds and
 * the slabs over the avenue. The methods append to the shared layout, where pieces are what is
 * seen and solids are what is collided with, so a surface that needs both gets two matching
 * entries. Positions derive from the land rectangle and the street grid, which must be filled in
 * first. LayOutSwingSlabs also records the avenue's street, which the lane network reads for its
 * speeds, so it has to run before the networks are laid out.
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

// Everything is measured from the land's south-west corner: the runway's centreline lies 30 m
// north of the shore, the apron ends 60 m beyond that, and the hangar's far wall stands 116 m from
// the shore.
void CityMaker::LayOutAirfield() {
    float y = kerb();
    Rect a{out_.land.x0, out_.land.z0, out_.land.x1, grid_.z0};
    Raise(a, y, Paint::Grass, Shade(pal::kGrass, 0.95f), "Airfield");
    float runwayZ = a.z0 + 30;
    float length = plan_.runwayLength;
    float x0 = a.x0 + 40;
    Piece runway;
    // Half the 4 cm thickness, so the slab rests on the ground and its top is at y + 0.04, the
    // height the solid below also ends at.
    runway.center = {x0 + length * 0.5f, y + 0.02f, runwayZ};
    runway.size = {30, 0.04f, length};
    // The length is in the z size, and a quarter turn lays it along x.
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
        // A 200 m runway gets three lines, at 20, 80 and 140 m; 200 fails the strict comparison.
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
    // The two bars and the cross piece form an H. The bars' inner edges are at -2.5 and 2.5, so
    // the 5 m cross piece fits between them without overlapping paint at the same height.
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
    // The pad's top surface, not its base.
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
    // Measured from the runway's west end, unlike the hangar. With a 200 m runway the door spans
    // 109 to 141 m, which puts this spot in front of it.
    out_.tankSpot = {x0 + 120, y, apron.z1 - 8};
    Piece door;
    // The door spans 3.75 to 4.05 m past the apron, so its back sinks 5 cm into the hangar wall
    // and the two faces never coincide.
    door.center = {hx + 20, y + 4.8f, apron.z1 + 3.9f};
    door.size = {32, 9.6f, 0.3f};
    door.color = {0.4f, 0.44f, 0.5f, 1};
    door.topColor = door.color;
    out_.pieces.push_back(door);
    out_.places.push_back(
        {"airfield", {x0 + length - 4, y + 0.04f, apron.z0 + 12}, eng::Normalized(Vec3(-1, 0, 0.3f))});
    out_.places.push_back({"flat", {x0 + 6, y + 0.04f, runwayZ + 1.5f}, {1, 0, 0}});
}

// Places things relative to the centre of the docks at kerb height. Stacking, colours, container
// yaw and barrel positions all draw from one random generator in turn, so adding or reordering a
// draw changes everything drawn after it.
void CityMaker::LayOutDocks() {
    float y = kerb();
    Rect d{grid_.east(), grid_.z0, out_.land.x1, grid_.north()};
    Raise(d, y, Paint::Paving, pal::kQuay, "Docks");
    int ob = plan_.layers.obstacle;
    Vec3 c = d.center(y);
    // Rows of containers, some stacked, with lanes between them to fight along.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 6; ++k) {
            // Leaves a gap that shifts one slot from row to row, opening diagonal ways through. Of
            // 24 slots, 18 get a container.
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
    // A rise of 2.5 over 12 gives about 11.8 degrees and a sloping length of about 12.26 m. The
    // box must have that length, not 12, to reach both the ground and the deck.
    float pitch = glm::degrees(std::atan2(rise, len));
    Piece ramp;
    float slope = std::sqrt(len * len + rise * rise);
    // Seven metres is half the deck's depth, so the ramp ends at its south face. Lowering by 0.2,
    // half the thickness, brings the top surface rather than the middle nearly level with the
    // deck.
    ramp.center = deck + Vec3(0, rise * 0.5f - 0.2f, -7 - len * 0.5f);
    ramp.size = {8, 0.4f, slope};
    ramp.pitch = -pitch;
    ramp.color = Shade(pal::kConcrete, 0.9f);
    ramp.topColor = pal::kYellowPaint;
    out_.pieces.push_back(ramp);
    // Copies the drawn ramp's centre, size and pitch, so what is ridden on matches what is seen.
    Solid rs;
    rs.center = ramp.center;
    rs.size = ramp.size;
    rs.pitch = ramp.pitch;
    rs.layer = 0;
    rs.name = "Ramp";
    out_.solids.push_back(rs);
    // A wall beyond the deck, for riding into and for jumps that fall short.
    AddBlock(deck + Vec3(-14, 0, 0), {0.8f, 3, 16}, Shade(pal::kConcrete, 0.95f), plan_.layers.building, "RideWall");
    // Bollards along the quay edge.
    for (float z = d.z0 + 8; z < d.z1 - 4; z += 14) {
        Vec3 b{d.x1 - 3, y, z};
        out_.props.push_back({PropKind::Bollard, b, 0, {1, 1, 1, 1}});
        AddPropSolid(PropKind::Bollard, b);
    }
    // The beam reaches 21 m east of the crane's base, hence 11 m out over the water, and the cab
    // hangs right above the land's edge.
    AddCrane({d.x1 - 10, y, c.z - 30});
    AddCrane({d.x1 - 10, y, c.z + 28});
    out_.places.push_back({"docks", c + Vec3(-22, 0, -56), eng::Normalized(Vec3(1, 0, 0.55f))});
}

void CityMaker::AddContainer(Vec3 base) {
    Color col = pal::kContainers[size_t(random_.Range(0, int(std::size(pal::kContainers))))];
    out_.props.push_back({PropKind::Container, base, random_.Chance(0.5f) ? 0.0f : 180.0f, col});
    // No yaw is passed: a container is turned by 0 or 180 degrees, and a half turn leaves its box
    // unchanged. Any other angle would have to be given here too.
    Solid s = PropSolid(PropKind::Container, base);
    s.layer = plan_.layers.cover;
    s.name = "Container";
    out_.solids.push_back(s);
}

// Only the legs are given a collision layer; beams, cab and rope are just drawn. The heights join
// up: the beams rest on the legs at 16 m, the cab's top touches that level, and the rope starts at
// the cab's floor, 13.6 m up.
void CityMaker::AddCrane(Vec3 at) {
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

void CityMaker::LayOutShore() {
    float y = kerb();
    const Rect& l = out_.land;
    // The west quay takes the north-west corner, and the north quay starts at the grid's edge so
    // that they don't overlap.
    Raise({l.x0, grid_.z0, grid_.x0, l.z1}, y, Paint::Paving, pal::kQuay, "Quay");
    Raise({grid_.x0, grid_.north(), l.x1, l.z1}, y, Paint::Paving, pal::kQuay, "Quay");
    // A rail along every shore.
    auto rail = [&](Vec3 a, Vec3 b) {
        Vec3 d = b - a;
        float len = eng::Length(d);
        Piece p;
        p.center = (a + b) * 0.5f + Vec3(0, y + 1.0f, 0);
        p.size = {0.12f, 0.12f, len};
        // The bar is long in z, so this yaw turns z onto the direction from a to b.
        p.yaw = glm::degrees(std::atan2(d.x, d.z));
        p.color = pal::kRail;
        p.topColor = pal::kRail;
        out_.pieces.push_back(p);
        // The last post can fall up to 4 m short of b. The next rail starts at that point with its
        // own post, which closes the corner. The two ends must differ, as t is divided by the
        // length.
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
    // The four calls run round the land, each starting where the one before ended. The inset
    // equals the bounds' wall thickness, so the rails follow the walls' inner faces.
    rail({l.x0 + m, 0, l.z0 + m}, {l.x1 - m, 0, l.z0 + m});
    rail({l.x1 - m, 0, l.z0 + m}, {l.x1 - m, 0, l.z1 - m});
    rail({l.x1 - m, 0, l.z1 - m}, {l.x0 + m, 0, l.z1 - m});
    rail({l.x0 + m, 0, l.z1 - m}, {l.x0 + m, 0, l.z0 + m});
}

// Closes the land in a box of four walls and a lid. Walls start below ground and rise in slices of
// one tile, the last cut off at the bounds' height.
void CityMaker::LayOutBounds() {
    const Rect& l = out_.land;
    float t = 1, m = 1.2f;
    auto wall = [&](Rect r) {
        for (float y = -kGroundDepth; y < kBoundsHeight; y += kGroundTile)
            TileSolids(r, y, std::min(kBoundsHeight, y + kGroundTile), plan_.layers.bounds, "Bounds");
    };
    wall({l.x0, l.z0, l.x1, l.z0 + m});
    wall({l.x0, l.z1 - m, l.x1, l.z1});
    // The side walls are shortened by the thickness of the south and north walls, which already
    // fill the corners.
    wall({l.x0, l.z0 + m, l.x0 + m, l.z1 - m});
    wall({l.x1 - m, l.z0 + m, l.x1, l.z1 - m});
    Solid lid;
    lid.center = l.center(kBoundsHeight + t * 0.5f);
    lid.size = {l.width(), t, l.depth()};
    lid.layer = plan_.layers.bounds;
    lid.name = "Bounds";
    out_.solids.push_back(lid);
}

void CityMaker::LayOutSwingSlabs() {
    int street = AvenueStreet();
    // Without an avenue there are no slabs and no "avenue" place, and avenueStreet keeps the value
    // it had.
    if (street < 0) return;
    float x = grid_.StreetX(street);
    // Comes to 25.2 m along the street, so slabs placed every 40 m leave gaps of 14.8 m.
    float height = 32, width = 2 * (0.3f * height) + 6;
    for (float z = grid_.StreetZ(0); z <= grid_.StreetZ(grid_.blocksZ); z += 40) {
        Solid s;
        s.center = {x, height, z};
        s.size = {grid_.corridor, 0.3f, width};
        s.layer = plan_.layers.swingLedge;
        s.name = "SwingSlab";
        out_.solids.push_back(s);
    }
    // Two metres east of the middle is the northbound lane's centre on an 8 m road, and the place
    // faces north.
    Vec3 start{x + 2, 0, grid_.StreetZ(0) + 14};
    out_.places.push_back({"avenue", start, {0, 0, 1}});
    out_.avenueStreet = street;
}

// Picks the inner street with the most rows that have an 'A' block on both sides. The default
// districts have 'A' in columns 2 and 3 of all five rows, so street 3 wins with a count of 5.
int CityMaker::AvenueStreet() const {
    int best = -1, bestCount = 0;
    for (int i = 1; i < grid_.blocksX; ++i) {
        int count = 0;
        for (int j = 0; j < grid_.blocksZ; ++j)
            count += grid_.District(plan_, i - 1, j) == 'A' && grid_.District(plan_, i, j) == 'A';
        // The strict comparison gives a tie to the westernmost street and leaves -1 when no street
        // has such a pair.
        if (count > bestCount) best = i, bestCount = count;
    }
    return best;
}

}  // namespace art
