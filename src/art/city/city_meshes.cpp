/*
 * Turns a finished CityLayout into drawable objects under one root. Box pieces are first gathered
 * in ChunkMeshes, which merges them by material, area and shadow choice, and only then become
 * objects. Props and traffic lights become separate objects that reuse meshes built once, while
 * the sea is one mesh of its own. Materials and prop meshes live in function-local statics, made
 * on first use and kept until the program ends, so builds share them and a change to one shows
 * wherever it is used. The layout is only read.
 */
#include "art/city/city_meshes.h"

#include <fmt/core.h>
#include <cmath>
#include <map>
#include <tuple>

#include "art/city/city_layout.h"
#include "art/city/city_palette.h"
#include "art/city/junction_signals.h"
#include "art/city/mesh_kit.h"
#include "art/city/night_lights.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace art {
namespace {

using eng::Color;
using eng::Material;
namespace pal = palette;

constexpr float kChunk = 200;      ///< m; pieces that cast shadows are merged per chunk this wide and per material.
constexpr float kPropReach = 170;  ///< m; small props are not drawn beyond this.
// Same value as CityMaker's private constant of this name; a change to one does not reach the
// other.
constexpr float kWaterLevel = -1.2f;

// Sets the pattern, its cell and its second colour. Wall and ground colours are left out because
// pieces of many colours share one material and carry their colour in the mesh. Paints without a
// case keep the Material defaults.
std::shared_ptr<Material> MakeMaterial(Paint paint) {
    auto m = std::make_shared<Material>();
    switch (paint) {
        case Paint::Windows:
            m->pattern = Material::Pattern::Windows;
            m->patternCell = {3, 3.5f};
            m->patternColor = {0.16f, 0.24f, 0.34f, 1};
            m->litWindows = 0.45f;
            break;
        case Paint::ShopFront:
            m->pattern = Material::Pattern::Windows;
            m->patternCell = {4.2f, 4.2f};
            m->patternColor = {0.2f, 0.3f, 0.38f, 1};
            m->litWindows = 0.85f;
            break;
        case Paint::Road:
            m->pattern = Material::Pattern::Road;
            m->patternCell = {8, 6};
            m->patternColor = {0.93f, 0.93f, 0.88f, 1};
            break;
        case Paint::Runway:
            // The same paint as a road, spread to the runway's width: edge lines and a long dashed centre.
            m->pattern = Material::Pattern::Road;
            m->patternCell = {30, 40};
            m->patternColor = {0.95f, 0.95f, 0.92f, 1};
            break;
        case Paint::Paving:
            m->pattern = Material::Pattern::Paving;
            m->patternCell = {1.2f, 1.2f};
            m->patternColor = {0.55f, 0.53f, 0.5f, 1};
            break;
        case Paint::Zebra:
            m->pattern = Material::Pattern::Zebra;
            m->patternCell = {1.0f, 1.0f};
            m->patternColor = {0.95f, 0.95f, 0.92f, 1};
            break;
        case Paint::Grass:
            // Mown stripes: broad slabs of two greens with no joints to speak of.
            m->pattern = Material::Pattern::Paving;
            m->patternCell = {5, 5};
            m->patternColor = {0.36f, 0.62f, 0.28f, 1};
            break;
        case Paint::Glow:
            m->surface = Material::Surface::Unlit;
            m->color = {1.0f, 0.93f, 0.75f, 1};
            m->nightEmission = 1.0f;
            break;
        default:
            break;
    }
    return m;
}

/// Pieces that paint the same share a material; ground paints go with the plain one.
Paint MaterialOf(Paint paint) {
    // The paint is part of the merge key, so junction tops kept apart would cost an extra mesh and
    // draw for the same look.
    return paint == Paint::Junction ? Paint::Plain : paint;
}

struct Materials {
    // Indexed by the Paint value, so the enum must keep counting from zero with Count last.
    std::shared_ptr<Material> byPaint[int(Paint::Count)];
    std::shared_ptr<Material> water;
    Materials() {
        for (int p = 0; p < int(Paint::Count); ++p)
            byPaint[p] = MakeMaterial(Paint(p));
        // Water has no Paint value, so a Piece cannot ask for it; BuildWater is its user here.
        water = Material::Make(pal::kWater, Material::Surface::Water);
        water->blend = Material::Blend::Transparent;
    }
};

const Materials& SharedMaterials() {
    static const Materials materials;
    return materials;
}

// The right-hand factor acts first: the box tilts about its own x, then the tilted box is turned.
// In the other order a ramp with yaw 90 would tip over sideways instead of rising along its
// length.
eng::Quat PieceRotation(const Piece& p) {
    return eng::AngleAxis(p.yaw, eng::kUp) * eng::AngleAxis(p.pitch, eng::kRight);
}

/// The merged meshes of one chunk, one per material and shadow choice. The flat ground that casts no shadow is
/// a few triangles a block, so it is merged over the whole island: one draw for each of its paints.
class ChunkMeshes {
public:
    // Splits a box into sides and top, as the two may have different paints and so land in
    // different meshes. The masks choose the faces: 0x0f the four sides, bit 4 the top.
    void Add(const Piece& p) {
        eng::Quat q = PieceRotation(p);
        // Road, runway and zebra markings must follow the piece's own axes, whatever its yaw.
        // Other tops take world coordinates, so paving or grass runs on from one slab to its
        // neighbour without a jump.
        BoxUv uv =
            p.top == Paint::Road || p.top == Paint::Runway || p.top == Paint::Zebra ? BoxUv::LocalTop : BoxUv::World;
        // Paint::Count as the side paint means the piece has no sides, only a flat top.
        if (p.sides != Paint::Count) {
            eng::Mesh& m = MeshFor(p.center, MaterialOf(p.sides), p.castShadows);
            MeshKit{m}.Box(p.center, p.size, q, p.color, p.topColor, 0x0f);
        }
        // A piece without sides never casts a shadow, even with castShadows left at true. A road
        // top centred at x 450 thus goes to the island-wide mesh, while a shadow-casting house
        // there goes to chunk 2, since 450 / 200 = 2.25.
        eng::Mesh& top = MeshFor(p.center, MaterialOf(p.top), p.castShadows && p.sides != Paint::Count);
        MeshKit{top}.Box(p.center, p.size, q, p.color, p.topColor, 1u << 4, uv);
    }

    // Call once, after the last Add: the meshes are moved out of the map. Their vertices are
    // already in layout coordinates, so the new objects get no pose of their own.
    void Emit(eng::Object& parent) {
        for (auto& [key, mesh] : meshes_) {
            auto [cx, cz, paint, shadows] = key;
            eng::Object& o = parent.world().CreateObject(
                fmt::format("{} {},{}{}", int(paint), cx, cz, shadows ? "" : " ground"), &parent);
            auto& r = o.Add<eng::MeshRenderer>();
            r.mesh = std::make_shared<const eng::Mesh>(std::move(mesh));
            r.material = SharedMaterials().byPaint[paint];
            r.castShadows = shadows;
        }
    }

private:
    eng::Mesh& MeshFor(Vec3 at, Paint paint, bool shadows) {
        // Floor, not a plain cast: x = -10 must give chunk -1, whereas truncation would give 0 and
        // make the chunk at the origin twice as wide. The centre alone decides, so a long piece
        // may reach past its chunk's edge.
        int cx = shadows ? int(std::floor(at.x / kChunk)) : 0, cz = shadows ? int(std::floor(at.z / kChunk)) : 0;
        // Creates an empty mesh the first time a key turns up.
        return meshes_[{cx, cz, int(paint), shadows}];
    }
    std::map<std::tuple<int, int, int, bool>, eng::Mesh> meshes_;
};

// Props: one mesh each, drawn in the plain material, and a glowing part for lamps.

struct PropMeshes {
    std::shared_ptr<eng::Mesh> body[int(PropKind::Count)];
    // Null for kinds without a glowing part; BuildProps tests for that before adding a lamp's
    // light.
    std::shared_ptr<eng::Mesh> glow[int(PropKind::Count)];
    std::shared_ptr<eng::Mesh> signalLamp;

    PropMeshes() {
        for (int k = 0; k < int(PropKind::Count); ++k) {
            body[k] = std::make_shared<eng::Mesh>();
            Make(PropKind(k), *body[k]);
        }
        glow[int(PropKind::Lamp)] = std::make_shared<eng::Mesh>();
        // Spans y 5.19 to 5.31 while the lamp head's underside is at 5.29, so it shows 0.1 m below
        // the head and its top stays hidden inside.
        MeshKit{*glow[int(PropKind::Lamp)]}.Box({0, 5.25f, 1.1f}, {0.5f, 0.12f, 0.8f}, {1, 1, 1, 1});
        signalLamp = std::make_shared<eng::Mesh>();
        MeshKit{*signalLamp}.Box({0, 0, 0}, {0.22f, 0.22f, 0.08f}, {1, 1, 1, 1});
    }

    // Models are in metres with the base at y = 0 and the front towards +z, because a Prop's
    // position is its base and its yaw turns +z.
    static void Make(PropKind kind, eng::Mesh& m) {
        MeshKit k{m};
        Color metal{0.32f, 0.34f, 0.38f, 1};
        switch (kind) {
            case PropKind::Lamp:
                k.Prism({0, 0, 0}, 0.12f, 5.4f, 6, metal, 0.08f);
                k.Box({0, 5.38f, 0.6f}, {0.1f, 0.1f, 1.2f}, metal);
                k.Box({0, 5.36f, 1.1f}, {0.6f, 0.14f, 0.9f}, metal);
                break;
            case PropKind::Tree:
                k.Prism({0, 0, 0}, 0.18f, 2.4f, 5, {0.45f, 0.32f, 0.2f, 1}, 0.12f);
                k.Cone({0, 3.2f, 0}, 1.9f, 2.6f, 7, {0.3f, 0.62f, 0.28f, 1}, 1.4f);
                break;
            case PropKind::Bench: {
                Color wood{0.78f, 0.52f, 0.3f, 1};
                k.Box({0, 0.45f, 0}, {1.8f, 0.08f, 0.45f}, wood);
                // The back stands on the -z side, so whoever sits here looks along the prop's
                // forward.
                k.Box({0, 0.75f, -0.22f}, {1.8f, 0.35f, 0.06f}, wood);
                for (float x : {-0.75f, 0.75f})
                    k.Box({x, 0.22f, 0}, {0.08f, 0.44f, 0.42f}, metal);
                break;
            }
            case PropKind::Hydrant: {
                Color red{0.88f, 0.18f, 0.15f, 1};
                k.Prism({0, 0, 0}, 0.16f, 0.6f, 8, red);
                k.Cone({0, 0.6f, 0}, 0.17f, 0.16f, 8, red);
                k.Box({0, 0.42f, 0}, {0.46f, 0.1f, 0.1f}, red);
                break;
            }
            case PropKind::TrafficLight:
                k.Prism({0, 0, 0}, 0.1f, 3.0f, 6, metal);
                k.Box({0, 2.95f, 0}, {0.34f, 0.9f, 0.26f}, {0.15f, 0.15f, 0.17f, 1});
                break;
            case PropKind::WaterTank: {
                Color wood{0.62f, 0.42f, 0.28f, 1};
                // The legs end at 1.6, where the tank starts; the tank is 2.2 high, so the roof
                // sits at 3.8. Change one height and the parts above must move too.
                for (float x : {-0.9f, 0.9f})
                    for (float z : {-0.9f, 0.9f})
                        k.Box({x, 0.8f, z}, {0.15f, 1.6f, 0.15f}, metal);
                k.Prism({0, 1.6f, 0}, 1.3f, 2.2f, 8, wood);
                k.Cone({0, 3.8f, 0}, 1.4f, 0.7f, 8, {0.35f, 0.3f, 0.28f, 1});
                break;
            }
            case PropKind::Container: {
                // Ribbed sides, a frame round each end, doors with their bars.
                Color body{1, 1, 1, 1}, frame{0.8f, 0.8f, 0.8f, 1}, bar{0.6f, 0.6f, 0.6f, 1};
                k.Box({0, 1.3f, 0}, {2.44f, 2.5f, 5.9f}, body);
                // Nine ribs from z -2.6 to 2.6. The body's sides are at x 1.22 and a rib reaches
                // 1.27, so it stands 0.05 m proud instead of sharing the wall's plane.
                for (int r = 0; r < 9; ++r) {
                    float z = -2.6f + 0.65f * float(r);
                    for (float x : {-1.24f, 1.24f})
                        k.Box({x, 1.3f, z}, {0.06f, 2.3f, 0.3f}, frame);
                }
                for (float z : {-3.0f, 3.0f}) {
                    k.Box({0, 2.55f, z}, {2.6f, 0.1f, 0.12f}, frame);
                    k.Box({0, 0.05f, z}, {2.6f, 0.1f, 0.12f}, frame);
                    for (float x : {-1.25f, 1.25f})
                        k.Box({x, 1.3f, z}, {0.1f, 2.6f, 0.12f}, frame);
                }
                // Bars go on the +z end only, which makes that end the doors.
                for (float x : {-0.8f, -0.35f, 0.35f, 0.8f})
                    k.Box({x, 1.3f, 3.0f}, {0.05f, 2.2f, 0.08f}, bar);
                break;
            }
            case PropKind::Barrel:
                k.Prism({0, 0, 0}, 0.33f, 0.95f, 8, {1, 1, 1, 1});
                for (float y : {0.2f, 0.7f})
                    k.Prism({0, y, 0}, 0.345f, 0.06f, 8, {0.7f, 0.7f, 0.7f, 1});
                break;
            case PropKind::Bollard:
                k.Prism({0, 0, 0}, 0.2f, 0.5f, 8, {0.25f, 0.25f, 0.28f, 1}, 0.24f);
                break;
            case PropKind::Fountain: {
                Color stone{0.85f, 0.84f, 0.8f, 1};
                k.Prism({0, 0, 0}, 3.5f, 0.7f, 12, stone);
                // The water is a thin disc just above the stone, 0.4 m smaller in radius, which
                // leaves the rim showing. The column below starts at 0.6, inside the basin, so no
                // gap opens under it.
                k.Prism({0, 0.7f, 0}, 3.1f, 0.02f, 12, {0.35f, 0.65f, 0.85f, 1});
                k.Prism({0, 0.6f, 0}, 0.4f, 1.6f, 8, stone);
                k.Prism({0, 2.2f, 0}, 1.2f, 0.25f, 10, stone, 0.9f);
                k.Cone({0, 2.45f, 0}, 0.5f, 0.9f, 8, {0.55f, 0.8f, 0.95f, 1});
                break;
            }
            case PropKind::Count:
                break;
        }
    }
};

const PropMeshes& SharedProps() {
    static const PropMeshes props;
    return props;
}

// A reach of 0 sets no distance limit; it is used for the sea and the large props.
void AddRenderer(eng::Object& o, std::shared_ptr<const eng::Mesh> mesh, std::shared_ptr<const Material> material,
                 bool shadows, float reach) {
    auto& r = o.Add<eng::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    r.castShadows = shadows;
    r.cullDistance = reach;
}

/// Barrels take their own colour by a tinted copy of the mesh, one a colour.
std::shared_ptr<const eng::Mesh> Tinted(const eng::Mesh& mesh, Color tint) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<const eng::Mesh>> cache;
    auto& slot = cache[{tint.r, tint.g, tint.b}];
    if (!slot) {
        // A copy, because the source is the shared prop mesh. With a tint of 0.5, a container's
        // white body becomes 0.5 and its 0.8 frame 0.4.
        auto copy = std::make_shared<eng::Mesh>(mesh);
        // White parts take the tint; greys keep their shade of it.
        for (Color& c : copy->colors)
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, 1};
        slot = copy;
    }
    return slot;
}

void BuildProps(eng::Object& root, const CityLayout& layout) {
    eng::World& world = root.world();
    const PropMeshes& meshes = SharedProps();
    const Materials& mats = SharedMaterials();
    eng::Object& props = world.CreateObject("Props", &root);
    auto& night = props.Add<NightLights>();
    for (const Prop& p : layout.props) {
        eng::Object& o = world.CreateObject(fmt::format("Prop {}", int(p.kind)), &props);
        o.transform().SetPose(p.position, eng::AngleAxis(p.yaw, eng::kUp));
        // Tall or wide props are seen from afar and would visibly pop in at the small props'
        // limit.
        bool big = p.kind == PropKind::WaterTank || p.kind == PropKind::Fountain || p.kind == PropKind::Tree;
        std::shared_ptr<const eng::Mesh> body = meshes.body[int(p.kind)];
        // Other kinds ignore their tint and share the untouched mesh.
        if (p.kind == PropKind::Barrel || p.kind == PropKind::Container) body = Tinted(*body, p.tint);
        AddRenderer(o, body, mats.byPaint[int(Paint::Plain)], true, big ? 0 : kPropReach);
        if (auto& glow = meshes.glow[int(p.kind)]) {
            AddRenderer(o, glow, mats.byPaint[int(Paint::Glow)], false, kPropReach);
            // The light hangs under the lamp's head, over the road.
            eng::Object& head = world.CreateObject("Light", &o);
            // Local to the lamp, so its yaw swings the light round with the arm. It sits 0.29 m
            // below the glowing panel; a change to the lamp model must be matched here.
            head.transform().SetLocalPosition({0, 4.9f, 1.1f});
            auto& light = head.Add<eng::PointLight>();
            light.range = 16;
            light.intensity = 2.4f;
            // Starts off and is only handed to NightLights; nothing here switches it on.
            light.SetEnabled(false);
            night.lights.push_back(eng::Ref<eng::PointLight>(&light));
        }
    }
}

void BuildSignals(eng::Object& root, const CityLayout& layout) {
    eng::World& world = root.world();
    const SignalMaterials& lamps = SignalMaterials::Get();
    eng::Object& signals = world.CreateObject("Signals", &root);
    for (size_t k = 0; k < layout.junctions.size(); ++k) {
        const Junction& j = layout.junctions[k];
        if (!j.lit) continue;
        // Named by its index in the layout, so unlit junctions leave gaps in the numbering.
        eng::Object& o = world.CreateObject(fmt::format("Junction{}", k), &signals);
        o.transform().SetPosition(j.center);
        auto& cycle = o.Add<JunctionSignals>();
        cycle.cycleSeconds = j.cycleSeconds;
        cycle.amberSeconds = j.amberSeconds;
        // A light at each corner, facing the traffic that comes in on its right.
        const float corner = layout.kerbCornerOffset;
        const Vec3 at[4] = {{corner, 0, -corner}, {corner, 0, corner}, {-corner, 0, corner}, {-corner, 0, -corner}};
        // Paired with the corners above, index by index: south-east facing south, north-east
        // facing east, north-west facing north, south-west facing west. Even indices therefore
        // serve north-south traffic and odd ones east-west, which the split by c % 2 below relies
        // on.
        const float yaw[4] = {180, 90, 0, 270};
        for (int c = 0; c < 4; ++c) {
            eng::Object& pole = world.CreateObject("Light", &o);
            // The pose is in world space, hence the junction's centre is added although the pole
            // is its child.
            pole.transform().SetPose(j.center + at[c] + Vec3(0, layout.kerb, 0), eng::AngleAxis(yaw[c], eng::kUp));
            AddRenderer(pole, SharedProps().body[int(PropKind::TrafficLight)],
                        SharedMaterials().byPaint[int(Paint::Plain)], true, kPropReach);
            // Red, amber, green from the top, the order of SignalMaterials. Each direction's list
            // gets three lamps from each of two poles, so entry n has colour n % 3.
            for (int l = 0; l < 3; ++l) {
                eng::Object& lamp = world.CreateObject("Lamp", &pole);
                // Heights 3.23, 2.95 and 2.67 fit the housing, which spans 2.5 to 3.4. Its front
                // is at z 0.13 and a lamp reaches 0.18, so the lamps stand out from it.
                lamp.transform().SetLocalPosition({0, 3.23f - 0.28f * float(l), 0.14f});
                AddRenderer(lamp, SharedProps().signalLamp, lamps.off[l], false, kPropReach);
                auto* r = lamp.Get<eng::MeshRenderer>();
                (c % 2 == 0 ? cycle.northSouth : cycle.eastWest).push_back(eng::Ref<eng::MeshRenderer>(r));
            }
        }
    }
}

/// The sea round the island, every stretch of it in one mesh.
void BuildWater(eng::Object& root, const CityLayout& layout) {
    eng::World& world = root.world();
    eng::Object& water = world.CreateObject("Water", &root);
    eng::Object& sea = world.CreateObject("Sea", &water);
    auto mesh = std::make_shared<eng::Mesh>();
    // Top faces only: side faces where tiles meet would show through the transparent water.
    for (const Rect& r : layout.water)
        MeshKit{*mesh}.Box(r.center(kWaterLevel), {r.width(), 0.01f, r.depth()}, eng::Identity(), pal::kWater,
                           pal::kWater, 1u << 4);
    AddRenderer(sea, mesh, SharedMaterials().water, false, 0);
}

}  // namespace

// Lamps share these materials, so a lamp is switched by giving its renderer the other pointer;
// editing a material would change every traffic light at once.
const SignalMaterials& SignalMaterials::Get() {
    static const SignalMaterials materials = [] {
        SignalMaterials m;
        const Color colours[3] = {{1, 0.15f, 0.1f, 1}, {1, 0.7f, 0.1f, 1}, {0.2f, 1, 0.4f, 1}};
        for (int l = 0; l < 3; ++l) {
            m.on[l] = Material::Make(colours[l], Material::Surface::Unlit);
            // Dark lamps keep 18% of their colour, so red becomes 0.18, 0.027, 0.018 and can still
            // be told from the others.
            m.off[l] = Material::Make({colours[l].r * 0.18f, colours[l].g * 0.18f, colours[l].b * 0.18f, 1});
        }
        return m;
    }();
    return materials;
}

// Only adds objects, so a second call on the same root would draw the city twice.
void BuildCityMeshes(eng::Object& root, const CityLayout& layout) {
    eng::World& world = root.world();
    eng::Object& ground = world.CreateObject("Meshes", &root);
    ChunkMeshes chunks;
    for (const Piece& p : layout.pieces)
        chunks.Add(p);
    chunks.Emit(ground);
    BuildProps(root, layout);
    BuildSignals(root, layout);
    BuildWater(root, layout);
}

}  // namespace art
