/*
 * Turns triangles and links into a Detour mesh, keeps it in a cache file and answers path, ray and
 * nearest-point questions. Bake hashes its input into key_, has BakeTiles make the tiles and hands
 * them to Impl::Build; Save copies them back out of Detour, and Load takes a file only when
 * checksum, format and key agree. An empty mesh has no Detour query, so Nearest fails first and
 * the questions end there. They all share one query object and its node pool, so although const,
 * two must not run on one mesh at once.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/navigation/nav_internal.h"
#include "engine/platform/log.h"

// PolyRef is used where Detour's types are only declared, and path buffers of one type are passed
// as the other; a Detour built with 64-bit references would break that.
static_assert(sizeof(dtPolyRef) == sizeof(eng::PolyRef));

namespace eng {
namespace {

// Nodes one search may hold. If they run out before the goal is reached, Detour returns the way to
// its best polygon so far and FindPath reports Partial.
constexpr int kSearchNodes = 8192;
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 1024;
constexpr int kMaxNearPolygons = 512;

constexpr char kFileMagic[4] = {'Z', 'N', 'A', 'V'};
constexpr uint32_t kFileVersion = 1;

class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void Add(const T& v) {
        // Takes the bytes as they lie in memory, padding included, so a struct with gaps has to be
        // added field by field.
        Bytes(&v, sizeof(v));
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

uint64_t Checksum(const uint8_t* data, size_t size) {
    Hasher h;
    h.Bytes(data, size);
    return h.value();
}

/// Appends plain values to a byte buffer, and reads them back with bounds checks.
class ByteWriter {
public:
    template <class T>
    void Put(const T& v) {
        auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const std::vector<uint8_t>& data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    std::vector<uint8_t> bytes;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    bool Get(T& v) {
        if (size_ - at_ < sizeof(T)) return false;
        std::memcpy(&v, data_ + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool GetBytes(std::vector<uint8_t>& out, size_t count) {
        // at_ never passes size_, so the subtraction cannot wrap, whereas at_ + count could for a
        // large count. A refused read moves nothing and leaves the output unchanged.
        if (size_ - at_ < count) return false;
        out.assign(data_ + at_, data_ + at_ + count);
        at_ += count;
        return true;
    }
    bool AtEnd() const { return at_ == size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

// Geometry

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    int base = int(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    int base = int(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Split along the diagonal from a to c, so both triangles wind the same way as the quad.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Faces share no vertices: a box adds 24 vertices and 12 triangles. Center (0, 1, 0) with half
// extents (1, 1, 1) spans y from 0 to 2.
void NavGeometry::AddBox(Vec3 center, Vec3 halfExtents) {
    Vec3 lo = center - halfExtents, hi = center + halfExtents;
    auto corner = [&](int x, int y, int z) { return Vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
    // Each face clockwise seen from outside, so that its normal points out.
    AddQuad(corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0));  // top
    AddQuad(corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1));  // bottom
    AddQuad(corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0));  // front (-z)
    AddQuad(corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1), corner(0, 0, 1));  // back (+z)
    AddQuad(corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0), corner(0, 0, 0));  // left (-x)
    AddQuad(corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1));  // right (+x)
}

// Each length goes in before its array, so the same bytes split differently between arrays form
// another stream. Changing what is hashed, or its order, makes Load refuse the existing cache
// files.
uint64_t HashBakeInput(const NavGeometry& geometry, const NavBakeSettings& s) {
    Hasher h;
    h.Add(kFileVersion);
    h.Add(geometry.vertices.size());
    h.Bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
    h.Add(geometry.indices.size());
    h.Bytes(geometry.indices.data(), geometry.indices.size() * sizeof(int));
    h.Add(geometry.links.size());
    // Added field by field because padding follows the bool in NavLinkEnds, and the value of those
    // bytes is unspecified.
    for (const NavLinkEnds& link : geometry.links) {
        h.Add(link.start);
        h.Add(link.end);
        h.Add(link.radius);
        h.Add(uint8_t(link.bidirectional));
    }
    for (float v :
         {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight, s.tileSize, s.minRegionArea})
        h.Add(v);
    return h.value();
}

float NavPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += Distance(corners[i - 1], corners[i]);
    return length;
}

// The Detour mesh

NavMesh::Impl::Impl() : filter(std::make_unique<dtQueryFilter>()) {}

NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// No tiles counts as success and leaves mesh and query null, which Nearest, CopyTiles and the two
// counts test for. After a failure the object is half built; Bake and Load both discard it.
bool NavMesh::Impl::Build(const NavGridParams& params, std::vector<NavTileBlob> tiles) {
    grid = params;
    if (tiles.empty()) return true;
    mesh = dtAllocNavMesh();
    dtNavMeshParams p{};
    std::memcpy(p.orig, Ptr(params.origin), sizeof(p.orig));
    p.tileWidth = p.tileHeight = params.tileWidth;
    p.maxTiles = params.maxTiles;
    p.maxPolys = params.maxPolysPerTile;
    if (!mesh || dtStatusFailed(mesh->init(&p))) return false;
    for (NavTileBlob& tile : tiles) {
        // DT_TILE_FREE_DATA makes the mesh own the buffer and release it with dtFree, so it must
        // come from dtAlloc. A refused addTile takes no ownership, hence the dtFree below.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, tile.data.data(), tile.data.size());
        if (dtStatusFailed(mesh->addTile(data, int(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    query = dtAllocNavMeshQuery();
    return query && dtStatusSucceed(query->init(mesh, kSearchNodes));
}

// Polygons are gathered by their bounds against the box, then compared by true distance to p, so
// the chosen point may lie outside the box. With none found, ref and nearest keep their values.
bool NavMesh::Impl::Nearest(Vec3 p, Vec3 halfExtents, PolyRef& ref, Vec3& nearest) const {
    if (!query) return false;
    dtPolyRef polys[kMaxNearPolygons];
    int count = 0;
    query->queryPolygons(Ptr(p), Ptr(halfExtents), filter.get(), polys, &count, kMaxNearPolygons);
    float best = FLT_MAX;
    for (int i = 0; i < count; ++i) {
        Vec3 closest;
        if (dtStatusFailed(query->closestPointOnPoly(polys[i], Ptr(p), Ptr(closest), nullptr))) continue;
        float d = SqrLength(closest - p);
        if (d < best) {
            best = d;
            ref = polys[i];
            nearest = closest;
        }
    }
    return best < FLT_MAX;
}

std::vector<NavTileBlob> NavMesh::Impl::CopyTiles() const {
    std::vector<NavTileBlob> tiles;
    if (!mesh) return tiles;
    // The const pointer matters: Detour's non-const getTile is private, and a plain pointer would
    // select it.
    const dtNavMesh* m = mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* tile = m->getTile(i);
        if (!tile || !tile->header || !tile->dataSize) continue;
        tiles.push_back({tile->header->x, tile->header->y, {tile->data, tile->data + tile->dataSize}});
    }
    return tiles;
}

// Reads the nodes the last findPath left in the pool, so it must run before another search on this
// query. Parent indices lead from the chosen node back to the start. Returns 0 and leaves path
// untouched when no node qualifies or the way is longer than maxPath.
int NavMesh::Impl::WayToNearestReached(Vec3 goal, PolyRef* path, int maxPath, Vec3& nearest) const {
    const dtNodePool* pool = query->getNodePool();
    const dtNode* best = nullptr;
    float bestDistance = FLT_MAX;
    // Detour numbers nodes from 1. Index 0 means none, which is how the start's pidx ends the
    // walks below.
    for (int i = 1; i <= pool->getNodeCount(); ++i) {
        const dtNode* node = pool->getNodeAtIdx(unsigned(i));
        if (!node || !node->id) continue;
        Vec3 closest;
        if (dtStatusFailed(query->closestPointOnPoly(node->id, Ptr(goal), Ptr(closest), nullptr))) continue;
        const float d = SqrLength(closest - goal);
        if (d < bestDistance) {
            bestDistance = d;
            best = node;
            nearest = closest;
        }
    }
    // Counted first because the chain runs backwards: with three nodes, best goes to path[2] and
    // the start to path[0].
    int count = 0;
    for (const dtNode* n = best; n; n = n->pidx ? pool->getNodeAtIdx(n->pidx) : nullptr)
        ++count;
    if (count == 0 || count > maxPath) return 0;
    int i = count;
    for (const dtNode* n = best; n; n = n->pidx ? pool->getNodeAtIdx(n->pidx) : nullptr)
        path[--i] = n->id;
    return count;
}

// NavMesh

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs that to delete it.
NavMesh::~NavMesh() = default;

int NavMesh::TileCount() const {
    if (!impl_->mesh) return 0;
    int count = 0;
    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++count;
    return count;
}

int NavMesh::PolygonCount() const {
    if (!impl_->mesh) return 0;
    int count = 0;
    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) count += t->header->polyCount;
    return count;
}

std::unique_ptr<NavMesh> NavMesh::Bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    auto navMesh = std::make_unique<NavMesh>();
    navMesh->key_ = HashBakeInput(geometry, settings);
    NavGridParams grid;
    std::vector<NavTileBlob> tiles;
    BakeTiles(geometry, settings, grid, tiles);
    if (!navMesh->impl_->Build(grid, std::move(tiles))) {
        log::Error("[Navigation] the baked tiles were refused; the mesh is left empty");
        // A refused Build leaves a partly filled Impl, so a new mesh takes its place; its key
        // starts at 0 and is set again.
        navMesh = std::make_unique<NavMesh>();
        navMesh->key_ = HashBakeInput(geometry, settings);
    }
    return navMesh;
}

// The layout is magic, version, key, grid, tile count, each tile's x, y, size and data, then a
// checksum of everything before it. Load reads in this order, so change both together.
bool NavMesh::Save(const std::string& path) const {
    ByteWriter w;
    w.bytes.insert(w.bytes.end(), std::begin(kFileMagic), std::end(kFileMagic));
    w.Put(kFileVersion);
    w.Put(key_);
    const NavGridParams& g = impl_->grid;
    w.Put(g.origin);
    w.Put(g.tileWidth);
    w.Put(int32_t(g.maxTiles));
    w.Put(int32_t(g.maxPolysPerTile));
    std::vector<NavTileBlob> tiles = impl_->CopyTiles();
    w.Put(uint32_t(tiles.size()));
    for (const NavTileBlob& t : tiles) {
        w.Put(int32_t(t.x));
        w.Put(int32_t(t.y));
        w.Put(uint32_t(t.data.size()));
        w.PutBytes(t.data);
    }
    w.Put(Checksum(w.bytes.data(), w.bytes.size()));

    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    // Written beside the target, so the rename stays in one folder and the old file remains until
    // the new one is written.
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.bytes.data()), std::streamsize(w.bytes.size()));
        if (!out.good()) {
            log::Error("[Navigation] could not write the mesh cache '{}'", temporary);
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        log::Error("[Navigation] could not replace the mesh cache '{}': {}", path, error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// A file that cannot be opened gives nullptr without a log line; later refusals log a warning. The
// checksum is compared before any field is parsed, the key before any tile.
std::unique_ptr<NavMesh> NavMesh::Load(const std::string& path, uint64_t expectedKey) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto refuse = [&](const char* why) -> std::unique_ptr<NavMesh> {
        log::Warning("[Navigation] mesh cache '{}' {}; baking anew", path, why);
        return nullptr;
    };
    uint64_t stored = 0;
    // The magic takes 4 bytes and the checksum 8; with fewer than 12 the subtractions below could
    // wrap.
    if (bytes.size() < sizeof(kFileMagic) + sizeof(stored)) return refuse("is truncated");
    std::memcpy(&stored, bytes.data() + bytes.size() - sizeof(stored), sizeof(stored));
    if (stored != Checksum(bytes.data(), bytes.size() - sizeof(stored))) return refuse("is damaged");

    ByteReader r(bytes.data(), bytes.size() - sizeof(stored));
    char magic[4];
    uint32_t version = 0;
    uint64_t key = 0;
    NavGridParams grid;
    int32_t maxTiles = 0, maxPolys = 0;
    uint32_t tileCount = 0;
    if (!r.Get(magic) || std::memcmp(magic, kFileMagic, 4) != 0 || !r.Get(version) || version != kFileVersion)
        return refuse("has another format");
    if (!r.Get(key)) return refuse("is truncated");
    if (key != expectedKey) return refuse("was baked from other geometry");
    if (!r.Get(grid.origin) || !r.Get(grid.tileWidth) || !r.Get(maxTiles) || !r.Get(maxPolys) || !r.Get(tileCount))
        return refuse("is truncated");
    grid.maxTiles = maxTiles;
    grid.maxPolysPerTile = maxPolys;
    // Has to precede the grid check: an empty bake is saved with tileWidth 0, which that check
    // refuses.
    if (tileCount == 0 && r.AtEnd()) {
        // A scene with nothing to walk on: its mesh is empty, and has no grid.
        auto empty = std::make_unique<NavMesh>();
        empty->key_ = key;
        return empty;
    }
    // Bounds tileCount before the vector is sized from it. The form !(tileWidth > 0) also refuses
    // NaN.
    if (maxTiles < 0 || tileCount > uint32_t(maxTiles) || !IsFinite(grid.origin) || !(grid.tileWidth > 0))
        return refuse("is damaged");
    std::vector<NavTileBlob> tiles(tileCount);
    for (NavTileBlob& t : tiles) {
        int32_t x = 0, y = 0;
        uint32_t size = 0;
        if (!r.Get(x) || !r.Get(y) || !r.Get(size) || !r.GetBytes(t.data, size)) return refuse("is truncated");
        t.x = x;
        t.y = y;
    }
    if (!r.AtEnd()) return refuse("is damaged");

    auto navMesh = std::make_unique<NavMesh>();
    navMesh->key_ = key;
    if (!navMesh->impl_->Build(grid, std::move(tiles))) return refuse("holds tiles that do not fit");
    return navMesh;
}

// Queries

bool NavMesh::FindPath(Vec3 from, Vec3 to, NavPath& path) const {
    path.corners.clear();
    path.status = NavPathStatus::None;
    const Vec3 extents(kEndSearchRadius);
    PolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!impl_->Nearest(from, extents, startRef, start) || !impl_->Nearest(to, extents, endRef, end)) return false;

    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    dtNavMeshQuery& q = *impl_->query;
    dtStatus status =
        q.findPath(startRef, endRef, Ptr(start), Ptr(end), impl_->filter.get(), polys, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // When the goal is not reached, Detour's path ends at another polygon. end moves onto that
    // polygon first; WayToNearestReached then supplies a better way if it finds one that fits,
    // otherwise Detour's polygons are kept.
    bool partial = polys[count - 1] != endRef;
    if (partial) {
        Vec3 goal = end;
        q.closestPointOnPoly(polys[count - 1], Ptr(goal), Ptr(end), nullptr);
        if (int n = impl_->WayToNearestReached(goal, polys, kMaxPathPolygons, end)) count = n;
    }

    std::vector<float> points(kMaxCorners * 3);
    int corners = 0;
    q.findStraightPath(Ptr(start), Ptr(end), polys, count, points.data(), nullptr, nullptr, &corners, kMaxCorners);
    for (int i = 0; i < corners; ++i)
        path.corners.push_back(ToVec(&points[i * 3]));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return corners > 0;
}

bool NavMesh::Raycast(Vec3 from, Vec3 to, NavHit& hit) const {
    hit = {};
    PolyRef startRef = 0;
    Vec3 start;
    if (!impl_->Nearest(from, Vec3(kEndSearchRadius), startRef, start)) {
        hit = {from, Vec3(0), 0, true};
        return true;
    }
    dtNavMeshQuery& q = *impl_->query;
    float t = 0;
    Vec3 normal(0);
    dtPolyRef visited[kMaxPathPolygons];
    int visitedCount = 0;
    q.raycast(startRef, Ptr(start), Ptr(to), impl_->filter.get(), &t, Ptr(normal), visited, &visitedCount,
              kMaxPathPolygons);
    // Detour sets t to FLT_MAX when nothing blocks, otherwise to the fraction covered: from x = 0
    // toward x = 10, t = 0.4 stops at x = 4.
    Vec3 end = t >= FLT_MAX ? to : start + (to - start) * t;
    // Detour casts the ray in the horizontal plane, so the height comes from the last polygon it
    // entered.
    if (visitedCount > 0) q.getPolyHeight(visited[visitedCount - 1], Ptr(end), &end.y);
    hit.position = end;
    hit.distance = Distance(start, end);
    hit.hit = t < FLT_MAX;
    hit.normal = hit.hit ? normal : Vec3(0);
    return hit.hit;
}

bool NavMesh::NearestPoint(Vec3 point, float radius, NavHit& hit) const {
    hit = {};
    // The form !(radius >= 0) turns away NaN as well as negative values; zero is allowed.
    if (!IsFinite(point) || !(radius >= 0)) return false;
    PolyRef ref = 0;
    Vec3 nearest;
    if (!impl_->Nearest(point, Vec3(radius), ref, nearest)) return false;
    float distance = Distance(point, nearest);
    // The box reaches beyond the radius at its corners: with radius 1, a point 0.9 off in both x
    // and z is inside it but 1.27 m away.
    if (distance > radius) return false;
    hit = {nearest, Vec3(0), distance, true};
    return true;
}

}  // namespace eng
