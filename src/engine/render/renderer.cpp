#include "engine/render/renderer.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/platform/driver_allocations.h"
#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gpu.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visual.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_module.h"

namespace eng {

TierSettings SettingsOf(RenderTier tier) {
    switch (tier) {
        case RenderTier::Low:
            return {0, 0, 260, 0, 0.5f};
        case RenderTier::Medium:
            return {1024, 45, 400, 2, 0.75f};
        case RenderTier::High:
            return {2048, 70, 600, 4, 1};
    }
    return {};
}

// Frustum

Frustum Frustum::FromMatrix(const Mat4& m) {
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 rows[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        float length = glm::length(Vec3(rows[i]));
        f.planes[i] = {Vec3(rows[i]) / length, rows[i].w / length};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    if (b.empty()) return false;
    for (const Plane& p : planes) {
        // The box's corner furthest along the plane's normal.
        Vec3 far(p.n.x >= 0 ? b.max.x : b.min.x, p.n.y >= 0 ? b.max.y : b.min.y, p.n.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(p.n, far) + p.d < 0) return false;
    }
    return true;
}

namespace {

float DistanceTo(const Bounds& b, Vec3 p) {
    Vec3 nearest = glm::clamp(p, b.min, b.max);
    return Distance(nearest, p);
}

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

template <class T>
T* Newest(const std::vector<T*>& all) {
    T* best = nullptr;
    for (T* t : all)
        if (!best || t->enableSerial() > best->enableSerial()) best = t;
    return best;
}

AirValues AirOf(const std::vector<Sun*>& suns, const std::vector<Environment*>& environments) {
    static const Environment kDefault;
    const Environment* env = Newest(environments);
    if (!env) env = &kDefault;
    AirValues a;
    a.skyTop = Rgb(env->skyTop);
    a.skyHorizon = Rgb(env->skyHorizon);
    a.ground = Rgb(env->ground);
    a.ambientSky = Rgb(env->ambientSky);
    a.ambientGround = Rgb(env->ambientGround);
    a.cloudColor = Rgb(env->cloudColor);
    a.fogStart = env->fogStart;
    a.fogEnd = std::max(env->fogEnd, env->fogStart + 1);
    a.clouds = Clamp01(env->clouds);
    a.stars = Clamp01(env->stars);
    a.night = Clamp01(env->night);
    a.sunSize = env->sunSize;
    if (const Sun* sun = Newest(suns)) {
        a.sunDirection = Normalized(sun->transform().forward());
        a.sunColor = Rgb(sun->color) * sun->intensity;
        a.sunShadows = sun->shadows;
    } else {
        static const Sun kNoon;
        a.sunDirection = Normalized(Vec3(0.35f, -0.8f, 0.45f));
        a.sunColor = Rgb(kNoon.color) * kNoon.intensity;
    }
    if (a.sunDirection == Vec3(0)) a.sunDirection = Vec3(0, -1, 0);
    return a;
}

/// Where an object's shadow can fall: its box stretched along the sun's rays down to below the lowest ground there
/// is (the sea, a little under zero), so that a caster counts only when that reaches into the view.
Bounds ShadowReach(const Bounds& b, Vec3 sunDirection) {
    constexpr float kLowestGround = -2;  // m
    constexpr float kLowestSun = 0.25f;  // the sine of the sun's height that a shadow's length is figured at, at least
    float drop = std::max(b.max.y - kLowestGround, 0.0f);
    Bounds reach = b;
    Vec3 along = sunDirection * (drop / std::max(-sunDirection.y, kLowestSun));
    reach.Encapsulate(Bounds{b.min + along, b.max + along});
    return reach;
}

/// A soft dark disc on the ground under an object, pushed a little the way the sun throws shadows.
void AddBlobShadow(DrawCollector& out, const Bounds& b, Vec3 sunDirection) {
    Vec3 c = b.center() + Flat(sunDirection) * (b.max.y - b.min.y) * 0.35f;
    float r = std::max(b.extents().x, b.extents().z) * 1.5f;
    float y = b.min.y + 0.03f;
    const Vec3 corners[4] = {
        {c.x - r, y, c.z - r}, {c.x + r, y, c.z - r}, {c.x + r, y, c.z + r}, {c.x - r, y, c.z + r}};
    out.AddQuad(corners, Vec2(0), Vec2(1), {0, 0, 0, 0.6f}, SpriteShape::Blob, Material::Blend::Transparent);
}

}  // namespace

struct Renderer::Frame : RenderFrame {};

struct Renderer::View {
    Frustum frustum;
    Vec3 eye;
    float far;
};

// Static batches: static renderers of one material in one area of the ground, merged into one world-space mesh.
// A renderer joins its area when first drawn and leaves it when disabled; only the areas that changed are rebuilt.

class Renderer::StaticBatches {
public:
    static constexpr float kCellSize = 64;  ///< Metres.

    struct Cell {
        std::shared_ptr<const Material> material;
        Mesh mesh;
        Bounds bounds = Bounds::Empty();
        bool castShadows = false;
        bool dirty = false;
        std::vector<MeshRenderer*> members;
    };
    using Key = std::tuple<const Material*, int, int>;

    bool dirty() const { return dirty_; }
    const std::map<Key, Cell>& cells() const { return cells_; }

    bool Join(MeshRenderer& r) {
        if (r.batched_) return true;
        if (!r.isStatic || !r.mesh || !r.material || r.mesh->positions.empty()) return false;
        Vec3 c = r.worldBounds().center();
        Key key{r.material.get(), int(std::floor(c.x / kCellSize)), int(std::floor(c.z / kCellSize))};
        Cell& cell = cells_[key];
        if (!cell.material) cell.material = r.material;
        cell.members.push_back(&r);
        cell.dirty = dirty_ = true;
        r.batched_ = true;
        r.batchKey_ = key;
        return true;
    }

    void Leave(MeshRenderer& r) {
        if (!r.batched_) return;
        r.batched_ = r.merged_ = false;
        auto it = cells_.find(r.batchKey_);
        if (it == cells_.end()) return;
        std::erase(it->second.members, &r);
        it->second.dirty = dirty_ = true;
    }

    void Rebuild() {
        dirty_ = false;
        for (auto it = cells_.begin(); it != cells_.end();) {
            Cell& cell = it->second;
            if (cell.members.empty()) {
                it = cells_.erase(it);
                continue;
            }
            if (cell.dirty) Merge(cell);
            ++it;
        }
    }

private:
    static void Merge(Cell& cell) {
        cell.dirty = false;
        cell.mesh.Clear();
        cell.bounds = Bounds::Empty();
        cell.castShadows = false;
        for (MeshRenderer* r : cell.members) {
            Append(cell, *r);
            r->merged_ = true;
        }
    }

    static void Append(Cell& cell, const MeshRenderer& r) {
        const Mesh& src = *r.mesh;
        Mesh& dst = cell.mesh;
        const Mat4& m = r.transform().localToWorld();
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        uint32_t base = uint32_t(dst.positions.size());
        size_t n = src.positions.size();
        for (size_t i = 0; i < n; ++i) {
            dst.positions.push_back(Vec3(m * Vec4(src.positions[i], 1)));
            dst.normals.push_back(Normalized(normalMatrix * (i < src.normals.size() ? src.normals[i] : kUp)));
            dst.colors.push_back(i < src.colors.size() ? src.colors[i] : Color{});
            dst.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vec2(0));
        }
        for (uint32_t i : src.indices)
            if (i < n) dst.indices.push_back(base + i);
        cell.bounds.Encapsulate(r.worldBounds());
        cell.castShadows = cell.castShadows || r.castShadows;
        dst.MarkChanged();
    }

    std::map<Key, Cell> cells_;
    bool dirty_ = false;
};

// Mesh renderers at rest, by area of the ground. Most of what is drawn never moves (the city's blocks, its props),
// and a city of any size would otherwise cost a frustum and a distance test for each of them every frame. A
// renderer comes to rest once a whole frame passed without a change to anything its bounds depend on (its pose,
// which its parents' moves change too; its mesh, that mesh's contents, its reach), and leaves as soon as any of it
// changes: the pass compares those few numbers for each one at rest, far cheaper than testing it. An area's box
// holds every member's bounds and its reach the farthest of theirs, so that when the area cannot be seen, none of
// its members can: they are tested one by one only when the area may be seen, or while one of them is visible.

class Renderer::Resting {
public:
    static constexpr float kCellSize = 64;  ///< Metres.

    struct Record {
        MeshRenderer* renderer;
        const Transform* transform;
        MeshRenderer::RestKey key;
        Bounds bounds;
        int cell;
        int member;  ///< Its place in the cell's list.
    };
    struct Cell {
        Bounds bounds = Bounds::Empty();  ///< Holds every member's; shrinks only when the cell empties.
        float farthestCull = 0;           ///< The farthest reach of the members that set their own.
        bool tierReach = false;           ///< Some member is drawn as far as the tier draws.
        int visible = 0;                  ///< Members visible now.
        std::vector<int> members;         ///< Their records.
    };

    std::vector<Record>& records() { return records_; }
    std::vector<Cell>& cells() { return cells_; }

    /// As MeshRenderer::restKey, through the transform kept here.
    static MeshRenderer::RestKey KeyOf(const Record& r) {
        MeshRenderer::RestKey k;
        k.pose = r.transform->version();
        k.cullDistance = r.renderer->cullDistance;
        if (const Mesh* m = r.renderer->mesh.get()) {
            k.mesh = m;
            k.meshId = m->id;
            k.meshVersion = m->version;
            k.vertices = m->positions.size();
        }
        return k;
    }

    void Add(MeshRenderer& r, const Bounds& b) {
        Vec3 c = b.center();
        int64_t x = int64_t(std::floor(c.x / kCellSize)), z = int64_t(std::floor(c.z / kCellSize));
        auto [it, added] = index_.try_emplace((x << 32) ^ (z & 0xffffffff), int(cells_.size()));
        if (added) cells_.emplace_back();
        Cell& cell = cells_[size_t(it->second)];
        Record rec{&r, &r.transform(), r.restKey(), b, it->second, int(cell.members.size())};
        if (rec.key.cullDistance > 0)
            cell.farthestCull = std::max(cell.farthestCull, rec.key.cullDistance);
        else
            cell.tierReach = true;
        cell.bounds.Encapsulate(b);
        if (r.visible_) ++cell.visible;
        r.restSlot_ = int(records_.size());
        cell.members.push_back(r.restSlot_);
        records_.push_back(rec);
    }

    void Remove(MeshRenderer& r) {
        int slot = r.restSlot_;
        if (slot < 0) return;
        r.restSlot_ = -1;
        const Record gone = records_[size_t(slot)];
        Cell& cell = cells_[size_t(gone.cell)];
        if (r.visible_) --cell.visible;
        int lastMember = cell.members.back();
        cell.members[size_t(gone.member)] = lastMember;
        records_[size_t(lastMember)].member = gone.member;
        cell.members.pop_back();
        if (cell.members.empty()) {
            cell.bounds = Bounds::Empty();
            cell.farthestCull = 0;
            cell.tierReach = false;
        }
        int last = int(records_.size()) - 1;
        if (slot != last) {
            Record& moved = records_[size_t(slot)];
            moved = records_[size_t(last)];
            moved.renderer->restSlot_ = slot;
            cells_[size_t(moved.cell)].members[size_t(moved.member)] = slot;
        }
        records_.pop_back();
    }

    /// A member's visibility is about to change.
    void NoteVisible(const Visual& v, bool visible) {
        if (v.restSlot_ >= 0) cells_[size_t(records_[size_t(v.restSlot_)].cell)].visible += visible ? 1 : -1;
    }

private:
    std::vector<Record> records_;
    std::vector<Cell> cells_;
    std::unordered_map<int64_t, int> index_;  ///< Cells by their place.
};

// Pixels

uint32_t Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The renderer

Renderer::Renderer(RendererOptions options)
    : options_(options),
      screenSize_(glm::max(options.size, glm::ivec2(1))),
      tier_(options.tier),
      static_(std::make_unique<StaticBatches>()),
      resting_(std::make_unique<Resting>()) {
    for (int i = 0; i < 3; ++i)
        settings_[i] = SettingsOf(RenderTier(i));
}

Renderer::~Renderer() {
    // The GPU objects go before the context that holds them.
    gpu_.reset();
    ownWindow_.reset();
}

glm::ivec2 Renderer::screenSize() const {
    const Window* w = window_ ? window_ : ownWindow_.get();
    if (w && w->shown()) return w->size();
    return screenSize_;
}

void Renderer::SetScreenSize(glm::ivec2 size) {
    screenSize_ = glm::max(size, glm::ivec2(1));
    if (ownWindow_) ownWindow_->Resize(screenSize_.x, screenSize_.y);
    if (window_ && !window_->shown()) window_->Resize(screenSize_.x, screenSize_.y);
}

void Renderer::Register(Visual& visual) {
    uint64_t before = visual.listed_;
    visual.listed_ = ++listings_;
    visuals_.push_back(&visual);
    auto* mesh = dynamic_cast<MeshRenderer*>(&visual);
    if (mesh) mesh->lastKey_ = {};
    moving_.push_back({&visual, mesh});
    // Switched off and on again by a callback of this pass, before the pass reached it: it is owed what its test
    // gave, where it stood in the order, as if it had never left.
    if (!raising_ || before == 0 || before > listingsBeforePass_ || visual.seenPass_ != passes_ ||
        !visual.seenThisFrame_ || before <= changed_[calling_].first)
        return;
    auto rest = changed_.begin() + std::ptrdiff_t(calling_) + 1;
    for (auto it = rest; it != changed_.end(); ++it)
        if (it->second == &visual) return;
    changed_.insert(std::upper_bound(rest, changed_.end(), std::pair<uint64_t, Visual*>(before, nullptr),
                                     [](auto& a, auto& b) { return a.first < b.first; }),
                    {before, &visual});
}

void Renderer::Unregister(Visual& visual) {
    std::erase(visuals_, &visual);
    auto* mesh = dynamic_cast<MeshRenderer*>(&visual);
    if (visual.restSlot_ >= 0 && mesh)
        resting_->Remove(*mesh);
    else
        std::erase_if(moving_, [&](const Moving& m) { return m.visual == &visual; });
    if (mesh) static_->Leave(*mesh);
}

bool Renderer::MarkStaticDirty(MeshRenderer& renderer) {
    return static_->Join(renderer);
}

void Renderer::Register(Camera& camera) {
    cameras_.push_back(&camera);
}

void Renderer::Unregister(Camera& camera) {
    std::erase(cameras_, &camera);
    // Its texture is let go at the next frame drawn, which keeps no depth for a camera that is not drawn.
    if (depthCamera_ == &camera) depthCamera_ = nullptr;
}

void Renderer::Register(PointLight& light) {
    lights_.push_back(&light);
}

void Renderer::Unregister(PointLight& light) {
    std::erase(lights_, &light);
}

const Environment* Renderer::currentEnvironment() const {
    return Newest(environments_);
}

Camera* Renderer::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (!best || c->enableSerial() > best->enableSerial()) best = c;
    return best;
}

void Renderer::UpdateVisibility(World&) {
    std::vector<View>& views = views_;
    views.clear();
    for (Camera* c : cameras_)
        views.push_back({Frustum::FromMatrix(c->viewProjection()), c->transform().position(), c->farClip});
    const float tierDistance = tierSettings().drawDistance;
    const uint64_t pass = ++passes_;
    listingsBeforePass_ = listings_;
    auto seen = [&](const Bounds& b, float reach) {
        for (const View& view : views)
            if (DistanceTo(b, view.eye) <= std::min(reach, view.far) && view.frustum.Intersects(b)) return true;
        return false;
    };
    changed_.clear();
    auto test = [&](Visual& v, const Bounds& b, float cullDistance) {
        v.seenThisFrame_ = seen(b, cullDistance > 0 ? cullDistance : tierDistance);
        v.seenPass_ = pass;
        if (v.seenThisFrame_ != v.visible_) changed_.push_back({v.listed_, &v});
    };

    // Those at rest that changed since the last frame move again.
    std::vector<Resting::Record>& records = resting_->records();
    constexpr size_t kAhead = 12;  // records whose renderer, transform and mesh are fetched while one is compared
    for (size_t i = records.size(); i-- > 0;) {
        if (i >= kAhead) {
            const Resting::Record& next = records[i - kAhead];
            __builtin_prefetch(next.renderer);
            __builtin_prefetch(reinterpret_cast<const char*>(next.renderer) + 64);
            __builtin_prefetch(next.transform);
            __builtin_prefetch(next.key.mesh);
        }
        if (Resting::KeyOf(records[i]) == records[i].key) continue;
        MeshRenderer& r = *records[i].renderer;
        r.lastKey_ = records[i].key;
        resting_->Remove(r);
        moving_.push_back({&r, &r});
    }
    // Each moving one is tested; a mesh renderer that stood still since the last frame comes to rest.
    settled_.clear();
    size_t kept = 0;
    for (const Moving& m : moving_) {
        Bounds b = m.visual->worldBounds();
        test(*m.visual, b, m.visual->cullDistance);
        if (m.mesh) {
            MeshRenderer::RestKey key = m.mesh->restKey();
            bool still = key == m.mesh->lastKey_;
            m.mesh->lastKey_ = key;
            if (still && !b.empty() && IsFinite(b.min) && IsFinite(b.max)) {
                settled_.push_back(m.mesh);
                continue;
            }
        }
        moving_[kept++] = m;
    }
    moving_.resize(kept);
    // Those at rest, by area.
    for (const Resting::Cell& cell : resting_->cells()) {
        if (cell.members.empty()) continue;
        float reach = std::max(cell.farthestCull, cell.tierReach ? tierDistance : 0.0f);
        if (cell.visible == 0 && !seen(cell.bounds, reach)) continue;
        for (int member : cell.members) {
            const Resting::Record& r = records[size_t(member)];
            test(*r.renderer, r.bounds, r.key.cullDistance);
        }
    }
    for (MeshRenderer* r : settled_)
        resting_->Add(*r, r->worldBounds());

    // The callbacks, in the order in which the visuals were listed. One that a callback switched off has left: a
    // visual holds its renderer only while listed with it.
    std::sort(changed_.begin(), changed_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    raising_ = true;
    for (calling_ = 0; calling_ < changed_.size(); ++calling_) {
        Visual* v = changed_[calling_].second;
        if (v->renderer_ != this || v->isVisible() == v->seenThisFrame_) continue;
        resting_->NoteVisible(*v, v->seenThisFrame_);
        v->SetVisible(v->seenThisFrame_);
    }
    raising_ = false;
}

void Renderer::AttachWindow(Window* window) {
    // The GPU objects belong to the context they were made in.
    gpu_.reset();
    gpuFailed_ = false;
    ownWindow_.reset();
    window_ = window;
}

void Renderer::Draw(World& world) {
    // The UI lays out and hit-tests at the start of the next frame, in the pixels that will be drawn.
    if (UiModule* ui = world.module<UiModule>()) ui->SetScreenSize(Vec2(glm::max(screenSize(), glm::ivec2(1))));
    UpdateVisibility(world);
    if (!options_.present) return;
    Window* w = window();
    if (!w || !w->shown() || w->size().x <= 0 || !EnsureGpu()) return;
    DrawFrame(world, false);
    w->Present();
}

bool Renderer::EnsureGpu() {
    if (gpu_) return true;
    if (gpuFailed_) return false;
    platform::DriverAllocations driverMemory;
    if (!window()) {
        std::string error;
        WindowOptions options;
        options.shown = options_.present;
        options.width = screenSize_.x;
        options.height = screenSize_.y;
        ownWindow_ = Window::Open(options, error);
        if (!ownWindow_) {
            log::Error("Cannot draw: {}", error);
            gpuFailed_ = true;
            return false;
        }
    }
    auto gpu = std::make_unique<Gpu>();
    std::string error;
    if (!gpu->Init(error)) {
        log::Error("Cannot draw: {}", error);
        gpuFailed_ = true;
        return false;
    }
    gpu_ = std::move(gpu);
    return true;
}

bool Renderer::Capture(World& world, Image& out, bool withUi) {
    if (!EnsureGpu()) return false;
    platform::DriverAllocations driverMemory;
    DrawFrame(world, true, withUi);
    gpu_->ReadBack(out);
    return out.width > 0;
}

void Renderer::CollectFrame(World& world, Frame& frame, bool withUi) {
    RenderFrame& f = frame;
    f.size = glm::max(screenSize(), glm::ivec2(1));
    f.time = world.time().time;
    f.air = AirOf(suns_, environments_);
    f.view3d.Clear();
    f.casters.clear();
    f.lights.clear();
    f.overlays.clear();
    if (UiModule* ui = world.module<UiModule>(); ui && withUi) {
        ui->SetScreenSize(Vec2(f.size));
        f.overlays.push_back(&ui->Build(world));
    }

    Camera* camera = mainCamera();
    f.hasCamera = camera != nullptr;
    f.keepDepth = camera && HasFlag(camera->depthTextureMode, DepthTextureMode::Depth);
    if (!camera) return;
    f.view = camera->viewMatrix();
    f.projection = camera->projectionMatrix();
    f.viewProjection = f.projection * f.view;
    f.eye = camera->transform().position();
    f.forward = camera->transform().forward();
    DrawCollector& out = f.view3d;
    out.eye = f.eye;
    out.forward = f.forward;
    out.right = camera->transform().right();
    out.up = camera->transform().up();
    out.night = f.air.night;

    const TierSettings& tier = tierSettings();
    Frustum frustum = Frustum::FromMatrix(f.viewProjection);
    float far = std::min(camera->farClip, tier.drawDistance);

    // The main camera's own test, not the visibility of the last frame: things made since then are drawn too.
    for (Visual* v : visuals_) {
        Bounds b = v->worldBounds();
        float reach = std::min(v->cullDistance > 0 ? v->cullDistance : tier.drawDistance, camera->farClip);
        if (DistanceTo(b, f.eye) > reach || !frustum.Intersects(b)) continue;
        v->Collect(out);
        if (tier.shadowMapSize == 0 && v->blobShadow) AddBlobShadow(out, b, f.air.sunDirection);
    }
    // Static renderers seen for the first time have just joined their batches.
    if (static_->dirty()) static_->Rebuild();
    for (const auto& [key, cell] : static_->cells())
        if (DistanceTo(cell.bounds, f.eye) <= far && frustum.Intersects(cell.bounds))
            out.AddMesh(
                {&cell.mesh, cell.material.get(), Mat4(1), {}, cell.castShadows, DistanceTo(cell.bounds, f.eye)});

    CollectShadows(frame, *camera);
    CollectLights(frame);
}

void Renderer::CollectShadows(Frame& frame, const Camera& camera) {
    RenderFrame& f = frame;
    const TierSettings& tier = tierSettings();
    f.shadowMapSize = f.air.sunShadows ? tier.shadowMapSize : 0;

    if (f.shadowMapSize == 0) return;
    // A box of the tier's shadow distance, centred ahead of the camera, seen from the sun, moved in whole texels
    // so that shadow edges do not crawl as the camera moves.
    float radius = tier.shadowDistance;
    Vec3 center = f.eye + Normalized(Flat(camera.transform().forward())) * (radius * 0.5f);
    Vec3 toSun = -f.air.sunDirection;
    Mat4 lightView = glm::lookAtLH(Vec3(0), -toSun, std::abs(toSun.y) > 0.99f ? kForward : kUp);
    Vec3 inLight = Vec3(lightView * Vec4(center, 1));
    float texel = 2 * radius / float(f.shadowMapSize);
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    float depth = 300;
    Mat4 projection = glm::orthoLH_NO(inLight.x - radius, inLight.x + radius, inLight.y - radius, inLight.y + radius,
                                      inLight.z - depth, inLight.z + depth);
    f.shadowViewProjection = projection * lightView;
    Frustum box = Frustum::FromMatrix(f.shadowViewProjection);
    // A caster whose shadow cannot reach into the view is left out of the map, and so is one whose shadow falls
    // only beyond the tier's shadow distance: the box's corners reach farther, but what stands out there (a car, a
    // walker a hundred metres off) throws a shadow of a few pixels, at the price of a draw call each.
    Frustum view = Frustum::FromMatrix(f.viewProjection);
    auto casts = [&](const Bounds& b) {
        if (!box.Intersects(b)) return false;
        Bounds reach = ShadowReach(b, f.air.sunDirection);
        return DistanceTo(reach, f.eye) <= radius && view.Intersects(reach);
    };
    DrawCollector casters;
    casters.eye = f.eye;
    for (Visual* v : visuals_) {
        if (!v->castShadows || (!dynamic_cast<MeshRenderer*>(v) && !dynamic_cast<SkinnedMeshRenderer*>(v))) continue;
        if (!casts(v->worldBounds())) continue;
        v->Collect(casters);
    }
    for (const MeshItem& m : casters.meshes)
        if (m.castShadows && m.material->blend == Material::Blend::Opaque) f.casters.push_back(m);
    if (static_->dirty()) static_->Rebuild();
    for (const auto& [key, cell] : static_->cells())
        if (cell.castShadows && cell.material->blend == Material::Blend::Opaque && casts(cell.bounds))
            f.casters.push_back({&cell.mesh, cell.material.get(), Mat4(1), {}, true, 0});
}

void Renderer::CollectLights(Frame& frame) {
    RenderFrame& f = frame;
    int wanted = tierSettings().pointLights;
    if (wanted <= 0) return;
    std::vector<std::pair<float, PointLight*>> near;
    for (PointLight* l : lights_)
        near.push_back({Distance(l->transform().position(), f.eye) - l->range, l});
    std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < near.size() && int(i) < wanted; ++i) {
        PointLight* l = near[i].second;
        f.lights.push_back({l->transform().position(), Rgb(l->color) * l->intensity, std::max(l->range, 0.01f)});
    }
}

void Renderer::DrawFrame(World& world, bool offscreen, bool withUi) {
    platform::DriverAllocations driverMemory;
    if (!frame_) frame_ = std::make_unique<Frame>();
    CollectFrame(world, *frame_, withUi);
    stats_ = {};
    gpu_->Render(*frame_, offscreen, stats_);
    depthCamera_ = frame_->keepDepth ? mainCamera() : nullptr;
}

// Depth textures

float DepthImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return metres[size_t(y) * size_t(width) + size_t(x)];
}

unsigned Renderer::DepthTextureOf(const Camera& camera) const {
    bool kept = gpu_ && depthCamera_ == &camera && HasFlag(camera.depthTextureMode, DepthTextureMode::Depth);
    return kept ? gpu_->DepthTexture() : 0;
}

bool Renderer::ReadDepth(const Camera& camera, DepthImage& out) {
    out = {};
    if (!DepthTextureOf(camera)) return false;
    std::vector<float> window;
    if (!gpu_->ReadDepth(out.width, out.height, window)) {
        out = {};
        return false;
    }
    // The window's 0..1 back to distances, through the projection's depth of -1..1 (see Camera).
    double nearZ = std::max(camera.nearClip, 0.001f);
    double farZ = std::max(double(camera.farClip), nearZ * 1.001);
    out.metres.resize(window.size());
    for (size_t i = 0; i < window.size(); ++i) {
        double ndc = 2.0 * window[i] - 1.0;
        out.metres[i] = float(2.0 * farZ * nearZ / ((farZ + nearZ) - ndc * (farZ - nearZ)));
    }
    return true;
}

}  // namespace eng
