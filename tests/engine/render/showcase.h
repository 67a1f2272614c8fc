/*
 * Fills a World with a fixed scene and hands back the pieces a caller will want to reach again.
 * Put and SkinnedBar are the building blocks; BuildShowcase lays out ground, buildings, water,
 * glass, a lamp, a bending bar, effects, world text and a small canvas with them. Its result
 * points into the world, so it is good only while those objects live. AnimateShowcase then takes
 * the same world and result and runs frames, moving the trail's object before each one.
 */
#pragma once
// A small street with one of each kind of thing the renderer draws, for pictures and the tests that look at them.

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "shapes.h"

namespace eng::test {

struct Showcase {
    // The raw pointers own nothing and stay null until BuildShowcase sets them.
    Camera* camera = nullptr;
    Environment* environment = nullptr;
    MeshRenderer* redBox = nullptr;
    Transform* arm = nullptr;  ///< The bending joint of the skinned bar.
    Transform* trailHead = nullptr;
    WorldBar* bar = nullptr;
    UiImage* hud = nullptr;
    // Shared by the red box and the twelve bollards, so an edit to this mesh concerns thirteen
    // renderers.
    std::shared_ptr<Mesh> boxMesh;
};

// Takes the mesh and material by value, so a caller that keeps its own pointer shares them with
// the renderer. The returned reference is for settings that have no parameter here, such as
// blobShadow.
inline MeshRenderer& Put(World& world, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                         Vec3 at, bool isStatic = false) {
    Object& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    auto& r = o.Add<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(material);
    r.isStatic = isStatic;
    return r;
}

/// A bar of two bones along +y that bends at its middle.
inline std::shared_ptr<Mesh> SkinnedBar(Color color) {
    auto mesh = std::make_shared<Mesh>();
    const int rings = 9;
    for (int ring = 0; ring < rings; ++ring) {
        // Nine rings over a length of 2 lie 0.25 apart: ring 0 at y = 0, ring 4 at 1, ring 8 at 2.
        float y = 2.0f * float(ring) / float(rings - 1);
        for (int side = 0; side < 8; ++side) {
            float a = glm::radians(45.0f * float(side));
            Vec3 n(std::cos(a), 0, std::sin(a));
            mesh->positions.push_back(n * 0.18f + Vec3(0, y, 0));
            mesh->normals.push_back(n);
            mesh->colors.push_back(color);
            // The second bone's share climbs from 0 at y = 0.8 to 1 at y = 1.2. Only the ring at y
            // = 1 falls between, with (1 - 0.8) / 0.4 = 0.5; rings up to 0.75 follow the first
            // bone alone, rings from 1.25 the second.
            float w = Clamp01((y - 0.8f) / 0.4f);
            mesh->boneIndices.push_back({0, 1, 0, 0});
            mesh->boneWeights.push_back({1 - w, w, 0, 0});
        }
    }
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int side = 0; side < 8; ++side) {
            // The remainder closes the ring: side 7 is joined to side 0 of the same ring, not to
            // the first vertex of the next.
            uint32_t a = uint32_t(ring * 8 + side), b = uint32_t(ring * 8 + (side + 1) % 8);
            uint32_t c = a + 8, d = b + 8;
            // The cross product of the first two edges points outwards, as it does for the faces
            // of Box, so both wind the same way.
            mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
        }
    // One matrix per bone, from the mesh's space into the bone's space at rest. The second bone
    // rests at y = 1, so that height becomes its origin and the bar bends there.
    mesh->bindPoses = {Mat4(1), glm::inverse(TRS(Vec3(0, 1, 0), Identity(), Vec3(1)))};
    return mesh;
}

// Adds a full set of objects on each call and runs no frame itself.
inline Showcase BuildShowcase(World& world) {
    Showcase s;
    Object& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({42, 130, 0});
    sun.Add<Sun>();
    s.environment = &world.CreateObject("Air").Add<Environment>();

    Object& cam = world.CreateObject("Camera");
    cam.transform().SetPosition({0, 3.2f, -7});
    cam.transform().SetEulerAngles({10, 0, 0});
    s.camera = &cam.Add<Camera>();

    auto paving = Material::Make({0.78f, 0.76f, 0.72f, 1});
    paving->pattern = Material::Pattern::Paving;
    paving->patternCell = {1, 1};
    paving->patternColor = {0.55f, 0.53f, 0.5f, 1};
    Put(world, "Pavement", Plane(80, 80), paving, {0, 0, 20}, true);

    auto road = Material::Make({0.23f, 0.24f, 0.26f, 1});
    road->pattern = Material::Pattern::Road;
    road->patternCell = {8, 6};
    road->patternColor = {0.95f, 0.92f, 0.8f, 1};
    // Lies 0.02 above the pavement, and the crossing 0.03, because surfaces in one plane would
    // fight for the same depth. The heights also decide which covers which.
    Put(world, "Road", Plane(8, 80), road, {0, 0.02f, 20}, true);

    auto zebra = Material::Make({0.23f, 0.24f, 0.26f, 1});
    zebra->pattern = Material::Pattern::Zebra;
    zebra->patternCell = {1, 1};
    zebra->patternColor = {0.95f, 0.95f, 0.95f, 1};
    Put(world, "Crossing", Plane(8, 3), zebra, {0, 0.03f, 4}, true);

    auto facade = Material::Make({0.86f, 0.62f, 0.45f, 1});
    facade->pattern = Material::Pattern::Windows;
    facade->patternCell = {3, 3.5f};
    // Box is centred on its origin, so a building stands on the ground when its y is half its
    // height: 28 / 2 = 14 here, 16 / 2 = 8 for the next.
    Put(world, "Tower", Box({10, 28, 10}), facade, {-11, 14, 26}, true);
    auto facadeBlue = Material::Make({0.55f, 0.68f, 0.8f, 1});
    facadeBlue->pattern = Material::Pattern::Windows;
    facadeBlue->patternCell = {2.5f, 3.2f};
    Put(world, "Block", Box({10, 16, 12}), facadeBlue, {11, 8, 24}, true);

    auto water = Material::Make({0.1f, 0.35f, 0.45f, 1}, Material::Surface::Water);
    water->blend = Material::Blend::Transparent;
    Put(world, "Pond", Plane(10, 8), water, {-9, 0.05f, 6});

    s.boxMesh = Box(Vec3(1));
    s.redBox = &Put(world, "RedBox", s.boxMesh, Material::Make({0.9f, 0.15f, 0.12f, 1}), {0, 0.5f, 2});
    s.redBox->blobShadow = true;
    // A row of bollards that share a mesh and a material: one instanced call.
    auto bollard = Material::Make({0.25f, 0.27f, 0.3f, 1});
    for (int i = 0; i < 12; ++i) {
        // The row runs along z from 0 to 11 * 2.5 = 27.5, just outside the road's edge at x = 4.
        // The size comes from the transform and not from a new mesh, which keeps the mesh shared.
        auto& b = Put(world, "Bollard", s.boxMesh, bollard, {4.6f, 0.45f, float(i) * 2.5f});
        b.transform().SetLocalScale({0.3f, 0.9f, 0.3f});
        b.blobShadow = true;
    }

    auto glass = Material::Make({0.6f, 0.85f, 1.0f, 0.35f});
    Put(world, "GlassBox", Box({1.5f, 1.5f, 1.5f}), glass, {2.5f, 0.75f, 3.5f});

    auto lamp = Material::Make({1, 0.85f, 0.5f, 1}, Material::Surface::Unlit);
    lamp->emission = {0.4f, 0.3f, 0.1f, 1};
    Put(world, "LampPost", Box({0.15f, 4, 0.15f}), bollard, {-4.8f, 2, 8});
    Put(world, "LampHead", Box({0.6f, 0.25f, 0.6f}), lamp, {-4.8f, 4.1f, 8});
    Object& light = world.CreateObject("LampLight");
    light.transform().SetPosition({-4.8f, 3.8f, 8});
    light.Add<PointLight>();

    Object& skinned = world.CreateObject("Bender");
    skinned.transform().SetPosition({-3, 0, 3});
    Object& lower = world.CreateObject("Lower", &skinned);
    Object& upper = world.CreateObject("Upper", &lower);
    // Must match the rest position in SkinnedBar's second bind pose; then only the turn below
    // deforms the bar.
    upper.transform().SetLocalPosition({0, 1, 0});
    upper.transform().SetLocalEulerAngles({0, 0, -50});
    s.arm = &upper.transform();
    auto& skin = skinned.Add<SkinnedMeshRenderer>();
    skin.mesh = SkinnedBar({0.2f, 0.7f, 0.3f, 1});
    skin.material = Material::Make({1, 1, 1, 1});
    // The order is what the mesh's bone indices refer to: 0 is the lower joint, 1 the upper.
    skin.bones = {Ref<Transform>(lower.transform()), Ref<Transform>(upper.transform())};
    skin.rootBone = Ref<Transform>(lower.transform());
    // However the joint bends, no vertex gets farther than about 2.02 from the lower bone.
    skin.boundsRadius = 2.5f;

    Object& sparks = world.CreateObject("Fountain");
    sparks.transform().SetPosition({-9, 0.2f, 6});
    sparks.transform().SetEulerAngles({-90, 0, 0});
    auto& ps = sparks.Add<ParticleSystem>();
    ps.rate = 60;
    ps.speed = 5;
    ps.spread = 12;
    ps.gravity = 1;
    // At 60 a second, about 66 particles are alive at once.
    ps.lifetime = 1.1f;
    ps.startSize = 0.35f;
    ps.endSize = 0.15f;
    ps.startColor = {0.75f, 0.9f, 1, 0.9f};
    ps.endColor = {0.75f, 0.9f, 1, 0};

    Object& trail = world.CreateObject("Comet");
    trail.transform().SetPosition({1, 3, 6});
    auto& tr = trail.Add<TrailRenderer>();
    tr.time = 1;
    tr.startWidth = 0.35f;
    tr.startColor = {1, 0.55f, 0.1f, 1};
    tr.endColor = {1, 0.9f, 0.2f, 0};
    s.trailHead = &trail.transform();

    Object& rope = world.CreateObject("Rope");
    auto& line = rope.Add<LineRenderer>();
    line.positions = {{-2, 6, 8}, {-1, 4, 7}, {0.5f, 3.2f, 6}};
    line.startColor = line.endColor = {0.95f, 0.95f, 1, 1};
    line.startWidth = line.endWidth = 0.06f;

    Object& glow = world.CreateObject("Marker");
    glow.transform().SetPosition({3, 2.6f, 8});
    auto& bb = glow.Add<Billboard>();
    bb.size = {1.2f, 1.2f};
    bb.color = {1, 0.85f, 0.2f, 0.9f};
    bb.soft = true;
    bb.additive = true;

    Object& barObject = world.CreateObject("HealthBar");
    barObject.transform().SetPosition({0, 1.4f, 2});
    s.bar = &barObject.Add<WorldBar>();
    s.bar->fill = 0.65f;

    Object& label = world.CreateObject("ShopSign");
    label.transform().SetPosition({-4.2f, 5.2f, 12});
    auto& text = label.Add<WorldText>();
    text.text = "<b>Zorv</b> Deli";
    text.size = 0.9f;
    text.color = {1, 0.95f, 0.8f, 1};

    // A corner of the HUD, drawn over everything.
    Object& canvas = world.CreateObject("Hud");
    canvas.Add<Canvas>();
    Object& panel = world.CreateObject("Cash", &canvas);
    panel.Add<UiRect>().Place(Vec2(0, 1), Vec2(40, -40), Vec2(360, 90), Vec2(0, 1));
    auto& back = panel.Add<UiImage>();
    back.color = {0.06f, 0.07f, 0.1f, 0.75f};
    Object& cash = world.CreateObject("CashText", &panel);
    cash.Add<UiRect>().Place(Vec2(0.5f), Vec2(0), Vec2(320, 70));
    auto& amount = cash.Add<UiText>();
    amount.text = "<b>$ 1,250</b>";
    amount.size = 48;
    s.hud = &back;
    return s;
}

/// Runs frames with the comet flying an arc, so that its trail has a shape.
inline void AnimateShowcase(World& world, Showcase& s, int frames) {
    for (int i = 0; i < frames; ++i) {
        float t = float(world.time().time);
        // Circles (1, 3, 6) at radius 2.5, one turn in about 2.1 s or 126 frames, while the height
        // swings by 0.8 at another rate. The angle comes from the world's clock, so a second call
        // carries on along the same path, and with game time stopped the comet stands still.
        s.trailHead->SetPosition({1 + 2.5f * std::cos(t * 3), 3 + 0.8f * std::sin(t * 5), 6 + 2.5f * std::sin(t * 3)});
        world.Frame(1.0 / 60);
    }
}

}  // namespace eng::test
