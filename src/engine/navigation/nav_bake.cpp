// Baking: world triangles to Detour tiles, one square tile at a time, several tiles at once.

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/navigation/nav_internal.h"
#include "engine/platform/log.h"

namespace eng {
namespace {

constexpr int kVertsPerPolygon = 6;
constexpr int kMaxThreads = 4;
constexpr int kMinTileCells = 16;
// Tile and polygon bits share these 22, leaving 10 of the 32. At the limit of 14 tile bits, 8
// remain for polygons: 256 per tile.
constexpr int kRefBits = 22;  ///< Tile and polygon bits of a 32-bit reference; the rest tell reused slots apart.
constexpr int kMaxTileBits = 14;
constexpr float kMaxEdgeLength = 12;    ///< m; longer mesh edges are split.
constexpr float kMaxEdgeError = 1.3f;   ///< Cells a simplified edge may stray from the walkable border.
constexpr float kMergeRegionArea = 20;  ///< m²; smaller regions merge into neighbours.
constexpr float kDetailSampleCells = 6;
constexpr unsigned short kWalkFlag = 1;

// One deleter for all the Recast types: the pointer's type picks the overload, and so the matching
// free function.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, HeightfieldDeleter>;

// Cell sizes are divisors further on, so zero must be refused here. The isfinite tests also turn
// away NaN and infinity; climb and minimum region area may be 0.
bool SettingsAreSound(const NavBakeSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    return positive(s.agentRadius) && positive(s.agentHeight) && std::isfinite(s.maxClimb) && s.maxClimb >= 0 &&
           std::isfinite(s.maxSlope) && s.maxSlope >= 0 && s.maxSlope < 90 && positive(s.cellSize) &&
           positive(s.cellHeight) && positive(s.tileSize) && std::isfinite(s.minRegionArea) && s.minRegionArea >= 0;
}

/// The geometry with broken triangles left out, and the triangles that touch each tile.
class TileInput {
public:
    // Leaves the buckets empty in two cases: no usable triangles, or too many tiles. tooLarge()
    // tells them apart by whether triangles were kept.
    TileInput(const NavGeometry& g, float tileWidth, float border) : geometry_(g) {
        CollectSoundTriangles();
        if (triangles_.empty()) return;
        tilesX_ = std::max(1, int(std::ceil((max_.x - min_.x) / tileWidth)));
        tilesZ_ = std::max(1, int(std::ceil((max_.z - min_.z) / tileWidth)));
        // Multiplied as doubles, because the product of two large ints could overflow before the
        // comparison.
        if (double(tilesX_) * tilesZ_ > double(1 << kMaxTileBits)) return;
        buckets_.resize(size_t(tilesX_) * tilesZ_);
        for (size_t t = 0; t < triangles_.size(); t += 3) {
            Vec3 lo = Vertex(triangles_[t]), hi = lo;
            for (int k = 1; k < 3; ++k) {
                lo = glm::min(lo, Vertex(triangles_[t + k]));
                hi = glm::max(hi, Vertex(triangles_[t + k]));
            }
            // Widened by the border, so a triangle near a seam is also given to the tile next
            // door, whose heightfield reaches that far. With tiles 10 wide and a border of 1, a
            // triangle spanning 9.5 to 9.8 goes into tiles 0 and 1.
            int x0 = Tile(lo.x - border, min_.x, tileWidth, tilesX_),
                x1 = Tile(hi.x + border, min_.x, tileWidth, tilesX_);
            int z0 = Tile(lo.z - border, min_.z, tileWidth, tilesZ_),
                z1 = Tile(hi.z + border, min_.z, tileWidth, tilesZ_);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    buckets_[size_t(z) * tilesX_ + x].push_back(int(t / 3));
        }
    }

    bool empty() const { return buckets_.empty(); }
    bool tooLarge() const { return !triangles_.empty() && buckets_.empty(); }
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    Vec3 min() const { return min_; }
    Vec3 max() const { return max_; }
    // Read by Recast as a flat run of floats, x, y, z per vertex. Needs at least one vertex, which
    // a tile with a non-empty bucket guarantees.
    const float* vertices() const { return &geometry_.vertices[0].x; }
    int vertexCount() const { return int(geometry_.vertices.size()); }
    const std::vector<int>& bucket(int x, int z) const { return buckets_[size_t(z) * tilesX_ + x]; }
    const int* triangle(int index) const { return &triangles_[size_t(index) * 3]; }

private:
    Vec3 Vertex(int i) const { return geometry_.vertices[size_t(i)]; }
    static int Tile(float v, float origin, float width, int count) {
        // The clamp puts a point on the far edge into the last tile and keeps border overshoot
        // inside the grid: at width 10 with 3 tiles, 30 gives 3 and becomes 2.
        return std::clamp(int(std::floor((v - origin) / width)), 0, count - 1);
    }

    void CollectSoundTriangles() {
        const auto& v = geometry_.vertices;
        const auto& idx = geometry_.indices;
        size_t dropped = 0;
        min_ = Vec3(INFINITY);
        max_ = Vec3(-INFINITY);
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            bool sound = true;
            for (int k = 0; k < 3; ++k)
                sound = sound && idx[t + k] >= 0 && size_t(idx[t + k]) < v.size() && IsFinite(v[size_t(idx[t + k])]);
            if (!sound) {
                ++dropped;
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                triangles_.push_back(idx[t + k]);
                // Bounds grow only from kept triangles, so a stray or non-finite vertex that none
                // of them uses cannot stretch the grid.
                min_ = glm::min(min_, v[size_t(idx[t + k])]);
                max_ = glm::max(max_, v[size_t(idx[t + k])]);
            }
        }
        if (dropped) log::Warning("[Navigation] {} triangles with bad indices or coordinates were left out", dropped);
        if (idx.size() % 3) log::Warning("[Navigation] {} trailing indices make no triangle", idx.size() % 3);
    }

    // A reference, not a copy: the geometry must outlive this object and stay unchanged while
    // tiles bake.
    const NavGeometry& geometry_;
    std::vector<int> triangles_;
    Vec3 min_{0}, max_{0};
    int tilesX_ = 0, tilesZ_ = 0;
    std::vector<std::vector<int>> buckets_;
};

// Shared by all worker threads. Its methods are const and write only to locals and the caller's
// output, so tiles can bake side by side without locks.
struct TileBaker {
    const TileInput& input;
    const NavBakeSettings& settings;
    const std::vector<NavLinkEnds>& links;
    rcConfig base;
    float tileWidth;

    // Runs one tile from triangles to packed Detour data. False means there is no tile, whether
    // the ground held nothing walkable or a step failed; the caller leaves it out either way.
    bool Bake(int tx, int tz, NavTileBlob& out) const {
        const std::vector<int>& bucket = input.bucket(tx, tz);
        if (bucket.empty()) return false;
        // One context per call, with logging and timers off, so threads share none.
        rcContext ctx(false);
        rcConfig cfg = base;
        const float border = float(cfg.borderSize) * cfg.cs;
        // The vertical range comes from the whole input, not from this tile, so heights are
        // quantised from the same base on both sides of a seam.
        Vec3 tileMin(input.min().x + tx * tileWidth, input.min().y, input.min().z + tz * tileWidth);
        Vec3 tileMax(tileMin.x + tileWidth, input.max().y, tileMin.z + tileWidth);
        cfg.bmin[0] = tileMin.x - border;
        // Span tops round up to whole cells; half a cell down centres that error on the true ground.
        cfg.bmin[1] = tileMin.y - cfg.ch * 0.5f;
        cfg.bmin[2] = tileMin.z - border;
        cfg.bmax[0] = tileMax.x + border;
        cfg.bmax[1] = tileMax.y + settings.agentHeight;
        cfg.bmax[2] = tileMax.z + border;

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return false;
        std::vector<int> triangles;
        triangles.reserve(bucket.size() * 3);
        for (int t : bucket)
            triangles.insert(triangles.end(), input.triangle(t), input.triangle(t) + 3);
        const int count = int(bucket.size());
        std::vector<unsigned char> areas(size_t(count), 0);
        // Areas start at 0, not walkable, and only triangles within the slope limit are marked.
        // Steep ones are still rasterised below, so walls stand as obstacles.
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices(), input.vertexCount(), triangles.data(),
                                count, areas.data());
        if (!rcRasterizeTriangles(&ctx, input.vertices(), input.vertexCount(), triangles.data(), areas.data(), count,
                                  *solid, cfg.walkableClimb))
            return false;
        // Done before erosion, so that the agent's radius is also kept from the borders of the
        // cleared ground.
        ClearInsides(triangles, count, *solid);
        // This filter can make spans walkable again and the next two only take them away, so it
        // comes first; later it could bring back what they removed.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
        // The compact field holds all that is needed from here on. Freeing the spans now lowers
        // peak memory while several tiles bake at once.
        solid.reset();
        // Erosion comes first so that regions form only where the agent's centre may stand; the
        // regions in turn are grown from the distance field.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
            !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return false;

        RecastPtr<rcContourSet> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return false;
        if (contours->nconts == 0) return false;
        RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
        if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
        RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
        if (!detail ||
            !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
            return false;
        // Vertex indices are 16-bit and 0xffff marks an unused corner, so a mesh with that many
        // vertices cannot be packed.
        if (polys->npolys == 0 || polys->nverts >= 0xffff) return false;
        // Detour's default filter passes over polygons whose flags are 0, so only walkable ones
        // get a flag.
        for (int i = 0; i < polys->npolys; ++i)
            polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

        return Pack(tx, tz, tileMin, tileMax, *polys, *detail, out);
    }

    /// Clears walkable spans that lie inside a solid: a floor under a building that stands on it, a pavement
    /// running on beneath a wall. Going up a column from a floor, the faces met until the open sky tell it: each
    /// upward face leaves a solid, each downward face enters one; more upward than downward faces above a floor
    /// mean it is shut in. Under a bridge the deck's underside and top cancel out.
    void ClearInsides(const std::vector<int>& triangles, int count, rcHeightfield& hf) const {
        struct Crossing {
            int cell;
            float y;
            int sign;  ///< +1 for an upward face, -1 for a downward one.
        };
        std::vector<Crossing> crossings;
        const float* v = input.vertices();
        const float cs = hf.cs;
        // Off the cell centres by an odd fraction, so that a column never runs exactly along a shared edge.
        const float jitterX = 0.5f + 0.00137f, jitterZ = 0.5f + 0.00291f;
        for (int t = 0; t < count; ++t) {
            const Vec3 a = ToVec(&v[triangles[size_t(t) * 3] * 3]), b = ToVec(&v[triangles[size_t(t) * 3 + 1] * 3]),
                       c = ToVec(&v[triangles[size_t(t) * 3 + 2] * 3]);
            const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);  // twice, signed, in x-z
            // Faces seen edge-on from above cross no column at a single height, and their
            // near-zero area would be a divisor below.
            if (std::abs(area) < 1e-8f) continue;
            // Taken from the normal, so it depends on the winding: (0,0,0), (0,0,1), (1,0,0) gives
            // a y of +1 and faces up.
            const int sign = Cross(b - a, c - a).y > 0 ? 1 : -1;
            const Vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
            // A generous cell range, cut to the heightfield; the test inside the loop decides
            // which columns the triangle really covers.
            const int x0 = std::max(0, int(std::floor((lo.x - hf.bmin[0]) / cs - jitterX)));
            const int x1 = std::min(hf.width - 1, int(std::ceil((hi.x - hf.bmin[0]) / cs)));
            const int z0 = std::max(0, int(std::floor((lo.z - hf.bmin[2]) / cs - jitterZ)));
            const int z1 = std::min(hf.height - 1, int(std::ceil((hi.z - hf.bmin[2]) / cs)));
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = hf.bmin[0] + (float(x) + jitterX) * cs,
                                pz = hf.bmin[2] + (float(z) + jitterZ) * cs;
                    // u and w are the weights of a and b, and c gets the rest. Dividing by the
                    // signed area makes them positive inside for either winding, and the same
                    // weights give the height of the crossing.
                    const float u = ((b.x - px) * (c.z - pz) - (c.x - px) * (b.z - pz)) / area;
                    const float w = ((c.x - px) * (a.z - pz) - (a.x - px) * (c.z - pz)) / area;
                    if (u < 0 || w < 0 || u + w > 1) continue;
                    crossings.push_back({x + z * hf.width, u * a.y + w * b.y + (1 - u - w) * c.y, sign});
                }
            }
        }
        // By cell, in one counting pass: the order within a cell does not matter.
        std::vector<int> first(size_t(hf.width) * size_t(hf.height) + 1, 0);
        // Counts go one place to the right, so that after summing, first[cell] and first[cell + 1]
        // bound the cell's run. Counts 2, 0, 1 become 0, 2, 2, 3: cell 1 is empty and cell 2 holds
        // entry 2.
        for (const Crossing& c : crossings)
            ++first[size_t(c.cell) + 1];
        for (size_t i = 1; i < first.size(); ++i)
            first[i] += first[i - 1];
        // A moving write position for each cell; first must stay intact because the loop below
        // reads the bounds from it.
        std::vector<int> fill(first.begin(), first.end() - 1);
        std::vector<Crossing> byCell(crossings.size());
        for (const Crossing& c : crossings)
            byCell[size_t(fill[size_t(c.cell)]++)] = c;
        for (int cell = 0; cell < hf.width * hf.height; ++cell) {
            const int begin = first[size_t(cell)], end = first[size_t(cell) + 1];
            if (begin == end) continue;
            for (rcSpan* span = hf.spans[cell]; span; span = span->next) {
                if (span->area == RC_NULL_AREA) continue;
                // Back from cells to world height. Rounding up puts the top at or above the face
                // that made it, so a floor does not count its own surface.
                const float top = hf.bmin[1] + float(span->smax) * hf.ch;
                // With ground at 0 and a box from -0.5 to 3 around it, only the box's top lies
                // above: depth 1, cleared. A deck from 4 to 5 adds -1 and +1: depth 0, kept.
                int depth = 0;
                for (int k = begin; k < end; ++k)
                    if (byCell[size_t(k)].y > top) depth += byCell[size_t(k)].sign;
                if (depth > 0) span->area = RC_NULL_AREA;
            }
        }
    }

    bool Pack(int tx, int tz, Vec3 tileMin, Vec3 tileMax, const rcPolyMesh& polys, const rcPolyMeshDetail& detail,
              NavTileBlob& out) const {
        std::vector<float> linkVerts, linkRadii;
        std::vector<unsigned short> linkFlags;
        std::vector<unsigned char> linkAreas, linkDirs;
        std::vector<unsigned int> linkIds;
        for (size_t i = 0; i < links.size(); ++i) {
            const NavLinkEnds& l = links[i];
            // A link belongs to the tile its start lies in, wherever it ends. The range is
            // half-open, so a start on a shared seam is stored once, in the tile on the higher
            // side.
            if (l.start.x < tileMin.x || l.start.x >= tileMax.x || l.start.z < tileMin.z || l.start.z >= tileMax.z)
                continue;
            linkVerts.insert(linkVerts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
            linkRadii.push_back(l.radius);
            linkFlags.push_back(kWalkFlag);
            linkAreas.push_back(RC_WALKABLE_AREA);
            linkDirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
            // The id is the link's index in the input list, which leads from a packed connection
            // back to its link.
            linkIds.push_back(unsigned(i));
        }
        dtNavMeshCreateParams p{};
        p.verts = polys.verts;
        p.vertCount = polys.nverts;
        p.polys = polys.polys;
        p.polyAreas = polys.areas;
        p.polyFlags = polys.flags;
        p.polyCount = polys.npolys;
        p.nvp = polys.nvp;
        p.detailMeshes = detail.meshes;
        p.detailVerts = detail.verts;
        p.detailVertsCount = detail.nverts;
        p.detailTris = detail.tris;
        p.detailTriCount = detail.ntris;
        p.offMeshConVerts = linkVerts.data();
        p.offMeshConRad = linkRadii.data();
        p.offMeshConFlags = linkFlags.data();
        p.offMeshConAreas = linkAreas.data();
        p.offMeshConDir = linkDirs.data();
        p.offMeshConUserID = linkIds.data();
        p.offMeshConCount = int(linkIds.size());
        p.walkableHeight = settings.agentHeight;
        p.walkableRadius = settings.agentRadius;
        p.walkableClimb = settings.maxClimb;
        p.tileX = tx;
        // Detour calls the second grid axis y; here it runs along world z.
        p.tileY = tz;
        p.tileLayer = 0;
        // These bounds no longer include the border: rcBuildContours takes it off, so neighbouring
        // tiles meet exactly.
        std::memcpy(p.bmin, polys.bmin, sizeof(p.bmin));
        std::memcpy(p.bmax, polys.bmax, sizeof(p.bmax));
        p.cs = base.cs;
        p.ch = base.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) return false;
        out.x = tx;
        out.y = tz;
        out.data.assign(data, data + size);
        // Detour allocated the buffer, so it must go back through dtFree; the blob keeps its own
        // copy.
        dtFree(data);
        return true;
    }
};

// Turns metres into cells, rounding against the agent: height and radius up, climb down. With
// cells of 0.25 a radius of 0.4 becomes 2 cells; with a cell height of 0.2 a climb of 0.5 becomes
// 2 cells, or 0.4 m.
rcConfig BaseConfig(const NavBakeSettings& s, int tileCells) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(kMaxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = kMaxEdgeError;
    // Areas are counted in cells: 20 m² at a cell size of 0.25 is 320.
    cfg.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = int(kMergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.tileSize = tileCells;
    // Wider than the erosion radius, so that erosion starting at the heightfield's outer edge ends
    // within the border and does not eat into the tile.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = tileCells + cfg.borderSize * 2;
    cfg.detailSampleDist = kDetailSampleCells * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// The fewest bits that can number count items: 1 gives 0, 4 gives 2, 5 gives 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

}  // namespace

// Both outputs are cleared first, so every early return leaves an empty grid and no tiles.
void BakeTiles(const NavGeometry& geometry, const NavBakeSettings& settings, NavGridParams& grid,
               std::vector<NavTileBlob>& tiles) {
    grid = {};
    tiles.clear();
    if (!SettingsAreSound(settings)) {
        log::Error("[Navigation] bake settings out of range (sizes must be positive, slope below 90 degrees)");
        return;
    }
    // Rounded to whole cells so that seams fall on cell borders; the real width may differ from
    // the setting. A size of 10 with cells of 0.3 gives 33 cells, or 9.9 m.
    const int tileCells = std::max(kMinTileCells, int(std::round(settings.tileSize / settings.cellSize)));
    const float tileWidth = float(tileCells) * settings.cellSize;
    const rcConfig base = BaseConfig(settings, tileCells);
    TileInput input(geometry, tileWidth, float(base.borderSize) * settings.cellSize);
    // Must come before the empty() test, which is also true for a grid that is too large and would
    // return without the error.
    if (input.tooLarge()) {
        log::Error("[Navigation] the geometry spans more than {} tiles; raise the tile size", 1 << kMaxTileBits);
        return;
    }
    if (input.empty()) return;

    const int tileCount = input.tilesX() * input.tilesZ();
    std::vector<NavTileBlob> baked(static_cast<size_t>(tileCount));
    // Bytes rather than bools: vector<bool> packs its elements into shared words, and threads
    // writing neighbouring flags would race.
    std::vector<char> made(static_cast<size_t>(tileCount), 0);
    TileBaker baker{input, settings, geometry.links, base, tileWidth};
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one thread, which then takes the next free one,
        // so slow tiles do not hold up the rest.
        for (int i = next++; i < tileCount; i = next++)
            made[size_t(i)] = baker.Bake(i % input.tilesX(), i / input.tilesX(), baked[size_t(i)]);
    };
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    int threads = settings.threads > 0 ? settings.threads
                                       : std::min<int>(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
    threads = std::clamp(threads, 1, tileCount);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The workers hold references to locals of this function, and their results may be read only
    // after the join.
    for (std::thread& t : pool)
        t.join();

    // Collected by index, so the order of tiles does not depend on which thread finished first.
    for (int i = 0; i < tileCount; ++i)
        if (made[size_t(i)]) tiles.push_back(std::move(baked[size_t(i)]));
    if (tiles.empty()) return;
    // Bits not needed for tiles go to polygons: 100 tiles take 7 bits, giving room for 128 tiles
    // of 32768 polygons each.
    const int tileBits = BitsFor(tileCount);
    grid.origin = input.min();
    grid.tileWidth = tileWidth;
    grid.maxTiles = 1 << tileBits;
    grid.maxPolysPerTile = 1 << (kRefBits - tileBits);
}

}  // namespace eng
