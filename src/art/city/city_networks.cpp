#include "art/city/city_networks.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>

#include <map>
#include <tuple>

#include "art/city/city_layout.h"
#include "art/city/city_plan.h"
#include "art/city/street_grid.h"

namespace art {
namespace {

/// Left of a walking or driving direction, on the ground.
Vec3 LeftOf(Vec3 forward) {
    Vec3 f = eng::Normalized(eng::Flat(forward));
    return {-f.z, 0, f.x};
}

void Link(std::vector<PavementWaypoint>& w, int from, int to) {
    w[size_t(from)].neighbors.push_back(to);
    w[size_t(to)].prevs.push_back(from);
}

void Link(std::vector<LaneWaypoint>& w, int from, int to) {
    if (std::find(w[size_t(from)].neighbors.begin(), w[size_t(from)].neighbors.end(), to) !=
        w[size_t(from)].neighbors.end())
        return;
    w[size_t(from)].neighbors.push_back(to);
    w[size_t(to)].prevs.push_back(from);
}

/// The four arms of a junction: 0 north, 1 east, 2 south, 3 west.
constexpr Vec3 kArm[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};

class NetworkMaker {
public:
    NetworkMaker(const CityPlan& plan, const StreetGrid& grid, CityLayout& out)
        : plan_(plan), grid_(grid), out_(out), y_(plan.kerbHeight) {}

    void Make() {
        MakeJunctions();
        for (int j = 0; j < grid_.blocksZ; ++j)
            for (int i = 0; i < grid_.blocksX; ++i)
                MakeRing(i, j);
        MakeCrossings();
        MakeLanes();
        MakeGrid();
    }

private:
    int JunctionIndex(int i, int j) const { return j * (grid_.blocksX + 1) + i; }
    bool HasArm(int i, int j, int arm) const {
        switch (arm) {
            case 0:
                return j < grid_.blocksZ;
            case 1:
                return i < grid_.blocksX;
            case 2:
                return j > 0;
            default:
                return i > 0;
        }
    }
    /// The speed of the street an arm belongs to: the avenue and the outer ring are the fast ones.
    float ArmSpeed(int i, int j, int arm) const {
        bool northSouth = arm == 0 || arm == 2;
        bool fast =
            northSouth ? (i == 0 || i == grid_.blocksX || i == out_.avenueStreet) : (j == 0 || j == grid_.blocksZ);
        return fast ? plan_.avenueSpeed : plan_.streetSpeed;
    }

    // Junctions

    void MakeJunctions() {
        for (int j = 0; j <= grid_.blocksZ; ++j)
            for (int i = 0; i <= grid_.blocksX; ++i) {
                Junction k;
                k.center = {grid_.StreetX(i), 0, grid_.StreetZ(j)};
                k.arms = 0;
                for (int a = 0; a < 4; ++a)
                    k.arms += HasArm(i, j, a);
                k.lit = k.arms == 4;
                out_.junctions.push_back(k);
            }
    }

    // Pavements

    /// A ring round the block on the middle of its pavement, corners cut, spaced at least the plan's spacing.
    void MakeRing(int i, int j) {
        Vec3 c = grid_.Block(i, j).center(y_);
        float o = grid_.ring, k = grid_.chamfer;
        // Clockwise seen from above: along the north side eastward, then down the east side, and so on; a
        // walker's left is then the street side.
        const Vec3 corners[8] = {{-k, 0, o}, {k, 0, o},   {o, 0, k},   {o, 0, -k},
                                 {k, 0, -o}, {-k, 0, -o}, {-o, 0, -k}, {-o, 0, k}};
        int first = int(out_.pavement.size());
        int segments = std::max(1, int(std::floor(2 * k / plan_.waypointSpacing)));
        for (int s = 0; s < 8; ++s) {
            Vec3 a = corners[s], b = corners[(s + 1) % 8];
            bool side = s % 2 == 0;
            int steps = side ? segments : 1;
            for (int t = 0; t < steps; ++t) {
                PavementWaypoint w;
                w.position = c + a + (b - a) * (float(t) / float(steps));
                w.left = LeftOf(b - a);
                w.laneWidth = 2.4f;
                w.name = fmt::format("Pavement {}-{} {}", i, j, int(out_.pavement.size()) - first);
                out_.pavement.push_back(w);
                // Furniture and spawns along the middle stretch of each side, clear of the crossings.
                if (side && t > 0) Furnish(w.position, w.left, b - a, t, steps);
                if (side && t == steps / 2) out_.spawns.push_back({w.position, int(out_.pavement.size()) - 1});
            }
        }
        int last = int(out_.pavement.size());
        for (int n = first; n < last; ++n)
            Link(out_.pavement, n, n + 1 < last ? n + 1 : first);
        rings_[{i, j}] = first;
    }

    /// Lamps and trees at the kerb, a hydrant, a bench against the block.
    void Furnish(Vec3 at, Vec3 outward, Vec3 along, int t, int steps) {
        float yaw = glm::degrees(std::atan2(outward.x, outward.z));
        Vec3 kerbSide = at + outward * 1.55f;
        Vec3 inner = at - outward * 1.55f;
        Vec3 dir = eng::Normalized(along);
        if (t == 1 || t == steps - 1) {
            AddProp(PropKind::Lamp, kerbSide, yaw);
        } else if (t == steps / 2) {
            // Off the middle of the side, where gateways and doors are.
            AddProp(PropKind::Hydrant, kerbSide + dir * 4.5f, yaw);
            AddProp(PropKind::Bench, inner + outward * 0.1f - dir * 5.5f, yaw);
        } else {
            AddProp(PropKind::Tree, kerbSide, yaw);
        }
    }

    void AddProp(PropKind kind, Vec3 at, float yaw) {
        out_.props.push_back({kind, at, yaw, {1, 1, 1, 1}});
        Solid s = PropSolid(kind, at, yaw);
        s.layer = plan_.layers.obstacle;
        out_.solids.push_back(s);
    }

    /// The ring point of block (i, j) at corner `corner` (0 north-east, 1 south-east, 2 south-west, 3 north-west),
    /// on the side that runs north-south (`northSouth`) or east-west.
    int RingCorner(int i, int j, int corner, bool northSouth) const {
        int n = std::max(1, int(std::floor(2 * grid_.chamfer / plan_.waypointSpacing)));
        // The ring's order (see MakeRing): north side, north-east cut, east side, south-east cut, and so on.
        int index = 0;
        switch (corner) {
            case 0:
                index = northSouth ? n + 1 : n;
                break;
            case 1:
                index = northSouth ? 2 * n + 1 : 2 * n + 2;
                break;
            case 2:
                index = northSouth ? 3 * n + 3 : 3 * n + 2;
                break;
            default:
                index = northSouth ? 4 * n + 3 : 0;
                break;
        }
        return rings_.at({i, j}) + index;
    }

    // Crossings

    void MakeCrossings() {
        for (int j = 0; j <= grid_.blocksZ; ++j)
            for (int i = 0; i <= grid_.blocksX; ++i)
                for (int arm = 0; arm < 4; ++arm)
                    MakeCrossing(i, j, arm);
    }

    /// A zebra over one arm of junction (i, j), when there are pavements on both sides of it.
    void MakeCrossing(int i, int j, int arm) {
        // The two blocks either side of the arm: west and east of it, or north and south.
        int ai, aj, bi, bj;
        bool northSouth = arm == 0 || arm == 2;
        switch (arm) {
            case 0:
                ai = i - 1, aj = j, bi = i, bj = j;
                break;
            case 2:
                ai = i - 1, aj = j - 1, bi = i, bj = j - 1;
                break;
            case 1:
                ai = i, aj = j, bi = i, bj = j - 1;
                break;
            default:
                ai = i - 1, aj = j, bi = i - 1, bj = j - 1;
                break;
        }
        if (!grid_.HasBlock(ai, aj) || !grid_.HasBlock(bi, bj)) return;
        int junction = JunctionIndex(i, j);
        Vec3 centre = out_.junctions[size_t(junction)].center + kArm[arm] * grid_.crossing;
        Vec3 across = northSouth ? Vec3(1, 0, 0) : Vec3(0, 0, -1);  // from block a to block b
        float kerbOffset = grid_.road * 0.5f + 0.4f;
        int aCorner = RingCorner(ai, aj, CornerFacing(arm, true), northSouth);
        int bCorner = RingCorner(bi, bj, CornerFacing(arm, false), northSouth);
        Crossing crossing;
        crossing.junction = junction;
        crossing.approach = arm;
        auto add = [&](Vec3 p, bool kerb) {
            PavementWaypoint w;
            w.position = {p.x, kerb ? y_ : 0.0f, p.z};
            w.left = LeftOf(across);
            w.laneWidth = 2.6f;
            w.crossing = !kerb;
            w.kerb = kerb;
            w.junction = kerb ? junction : -1;
            w.name = fmt::format("Crossing {}-{} {} {}", i, j, arm, crossing.waypoints.size());
            out_.pavement.push_back(w);
            crossing.waypoints.push_back(int(out_.pavement.size()) - 1);
            return int(out_.pavement.size()) - 1;
        };
        int ka = add(centre - across * kerbOffset, true);
        int mid = add(centre, false);
        int kb = add(centre + across * kerbOffset, true);
        Link(out_.pavement, aCorner, ka);
        Link(out_.pavement, ka, mid);
        Link(out_.pavement, mid, kb);
        Link(out_.pavement, kb, bCorner);
        out_.junctions[size_t(junction)].crossings.push_back(int(out_.crossings.size()));
        out_.crossings.push_back(crossing);
    }

    /// Which corner of the block on side a (west or north) or b (east or south) of an arm faces the junction.
    static int CornerFacing(int arm, bool sideA) {
        switch (arm) {
            case 0:
                return sideA ? 1 : 2;  // north arm: west block's south-east, east block's south-west
            case 2:
                return sideA ? 0 : 3;  // south arm: west block's north-east, east block's north-west
            case 1:
                return sideA ? 2 : 3;  // east arm: north block's south-west, south block's north-west
            default:
                return sideA ? 1 : 0;  // west arm: north block's south-east, south block's north-east
        }
    }

    // Lanes

    /// Where a lane of an arm crosses the line `distance` from the junction's centre; inbound lanes drive
    /// toward the junction, on the right of the road.
    Vec3 LanePoint(int i, int j, int arm, bool inbound, float distance) const {
        Vec3 c = out_.junctions[size_t(JunctionIndex(i, j))].center;
        Vec3 out = kArm[arm];
        Vec3 travel = inbound ? -out : out;
        Vec3 right = -LeftOf(travel);
        return c + out * distance + right * (grid_.road * 0.25f);
    }

    int AddLane(Vec3 p, float speed, const std::string& name) {
        LaneWaypoint w;
        w.position = p;
        w.speed = speed;
        w.name = name;
        out_.lanes.push_back(w);
        return int(out_.lanes.size()) - 1;
    }

    void MakeLanes() {
        float gate = grid_.road * 0.5f + 1;  // entry and exit points this far from a junction's centre
        std::map<std::tuple<int, int, int>, int> entries, exits;
        // Every street segment, both ways: from the exit of one junction to the entry of the next.
        for (int j = 0; j <= grid_.blocksZ; ++j)
            for (int i = 0; i <= grid_.blocksX; ++i)
                for (int arm = 0; arm < 2; ++arm) {
                    if (!HasArm(i, j, arm)) continue;
                    int ni = arm == 1 ? i + 1 : i, nj = arm == 0 ? j + 1 : j;
                    int back = arm + 2;
                    Segment(i, j, arm, ni, nj, back, gate, entries, exits);
                    Segment(ni, nj, back, i, j, arm, gate, entries, exits);
                }
        for (int j = 0; j <= grid_.blocksZ; ++j)
            for (int i = 0; i <= grid_.blocksX; ++i)
                Connect(i, j, gate, entries, exits);
    }

    /// One lane from junction (i, j) out along `arm` to junction (ni, nj), which it enters by `nextArm`.
    void Segment(int i, int j, int arm, int ni, int nj, int nextArm, float gate,
                 std::map<std::tuple<int, int, int>, int>& entries, std::map<std::tuple<int, int, int>, int>& exits) {
        float speed = ArmSpeed(i, j, arm);
        Vec3 from = LanePoint(i, j, arm, false, gate);
        Vec3 to = LanePoint(ni, nj, nextArm, true, gate);
        const Junction& next = out_.junctions[size_t(JunctionIndex(ni, nj))];
        float stopAt = grid_.crossing + 2.5f;
        Vec3 stop = LanePoint(ni, nj, nextArm, true, stopAt);
        float length = eng::Distance(from, stop);
        int steps = std::max(1, int(std::floor(length / 10)));
        std::string name = fmt::format("Lane {}-{}>{}-{}", i, j, ni, nj);
        int previous = -1;
        exits[{i, j, arm}] = int(out_.lanes.size());
        for (int s = 0; s <= steps; ++s) {
            int w = AddLane(eng::Lerp(from, stop, float(s) / float(steps)), speed, name);
            if (previous >= 0) Link(out_.lanes, previous, w);
            previous = w;
        }
        LaneWaypoint& stopPoint = out_.lanes[size_t(previous)];
        stopPoint.slowDown = true;
        stopPoint.junction = JunctionIndex(ni, nj);
        if (next.lit) {
            stopPoint.stop = true;
            out_.junctions[size_t(JunctionIndex(ni, nj))].stopLanes.push_back(previous);
        }
        int entry = AddLane(to, speed, name);
        Link(out_.lanes, previous, entry);
        LaneWaypoint& e = out_.lanes[size_t(entry)];
        e.junction = JunctionIndex(ni, nj);
        e.slowDown = true;
        // At a T junction the stem gives way to the through road.
        if (next.arms == 3) e.giveWay = !HasArm(ni, nj, (nextArm + 2) % 4);
        entries[{ni, nj, nextArm}] = entry;
    }

    /// Every way through a junction: straight on, right and left; no U-turns.
    void Connect(int i, int j, float gate, std::map<std::tuple<int, int, int>, int>& entries,
                 std::map<std::tuple<int, int, int>, int>& exits) {
        int junction = JunctionIndex(i, j);
        for (int in = 0; in < 4; ++in) {
            auto e = entries.find({i, j, in});
            if (e == entries.end()) continue;
            for (int out = 0; out < 4; ++out) {
                if (out == in) continue;
                auto x = exits.find({i, j, out});
                if (x == exits.end()) continue;
                int turn = (out - in + 4) % 4;  // 2 straight, 1 left (arms run clockwise), 3 right
                if (turn == 1) {
                    // A left turn sweeps round the middle of the junction.
                    Vec3 a = out_.lanes[size_t(e->second)].position, b = out_.lanes[size_t(x->second)].position;
                    Vec3 c = out_.junctions[size_t(junction)].center;
                    Vec3 mid = (a + b) * 0.25f + c * 0.5f;
                    int m = AddLane(mid, out_.lanes[size_t(e->second)].speed * 0.6f,
                                    fmt::format("Turn {}-{} {}>{}", i, j, in, out));
                    out_.lanes[size_t(m)].junction = junction;
                    out_.lanes[size_t(m)].blink = 1;
                    Link(out_.lanes, e->second, m);
                    Link(out_.lanes, m, x->second);
                } else {
                    Link(out_.lanes, e->second, x->second);
                }
            }
        }
        (void)gate;
    }

    // The grid of cells

    void MakeGrid() {
        CityGrid& g = out_.grid;
        g.cellSize = plan_.gridCellSize;
        const Rect& l = out_.land;
        g.corner = {l.x0 - g.cellSize, 0, l.z0 - g.cellSize};
        g.columns = int(std::ceil(l.width() / g.cellSize)) + 2;
        g.rows = int(std::ceil(l.depth() / g.cellSize)) + 2;
        g.cells.assign(size_t(g.rows * g.columns), {});
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c)
                g.cells[size_t(r * g.columns + c)].center =
                    g.corner + Vec3((float(c) + 0.5f) * g.cellSize, 0, (float(r) + 0.5f) * g.cellSize);
        for (size_t w = 0; w < out_.pavement.size(); ++w) {
            GridCell& cell = g.cells[size_t(g.CellIndex(out_.pavement[w].position))];
            cell.pavement.push_back(int(w));
            const PavementWaypoint& p = out_.pavement[w];
            if (!p.kerb && !p.crossing) cell.pavementSpawns.push_back(int(w));
        }
        for (size_t w = 0; w < out_.lanes.size(); ++w)
            g.cells[size_t(g.CellIndex(out_.lanes[w].position))].lanes.push_back(int(w));
        for (size_t k = 0; k < out_.junctions.size(); ++k)
            g.cells[size_t(g.CellIndex(out_.junctions[k].center))].junctions.push_back(int(k));
    }

    const CityPlan& plan_;
    const StreetGrid& grid_;
    CityLayout& out_;
    float y_;
    std::map<std::pair<int, int>, int> rings_;
};

}  // namespace

void LayOutStreetNetworks(const CityPlan& plan, const StreetGrid& grid, CityLayout& out) {
    NetworkMaker(plan, grid, out).Make();
}

}  // namespace art
