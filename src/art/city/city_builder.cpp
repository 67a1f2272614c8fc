/*
 * Runs the whole build in OnCreate: a copy of the plan goes through LayOutCity into layout_, and
 * the mesh, collider, place and minimap steps then read that one result. The layout therefore has
 * to be filled before any of them runs. PaintMinimap stands apart from the component and needs no
 * scene, just a layout and a side in pixels.
 */
#include "art/city/city_builder.h"

#include <fmt/core.h>
#include <cmath>

#include "art/city/city_colliders.h"
#include "art/city/city_meshes.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/minimap.h"

namespace art {
namespace {
eng::ComponentRegistration<CityBuilder> registration("CityBuilder");
}

void CityBuilder::Describe(eng::Fields& f) {
    f("plan", plan);
    f("blocks", blocks, {.min = 0, .max = 40});
    f("minimap", minimap);
    f("minimapPixels", minimapPixels, {.unit = "px", .min = 16, .max = 4096});
}

void CityBuilder::OnCreate() {
    if (!plan) {
        eng::log::Error("[CityBuilder] {} has no plan; nothing is built", name());
        return;
    }
    // A copy, because the plan is reached by pointer and writing the override into it would change
    // the shared asset. With blocks = 3 the city becomes 3 by 3, even if the plan says 6 by 4.
    CityPlan sized = plan->plan;
    if (blocks > 0) sized.blocksX = sized.blocksZ = blocks;
    NameLayers(sized);
    layout_ = LayOutCity(sized);
    BuildCityMeshes(object(), layout_);
    BuildCityColliders(object(), layout_);
    AddPlaces();
    if (eng::Minimap* map = minimap.Get()) {
        map->picture = PaintMinimap(layout_, minimapPixels);
        // The same rectangle PaintMinimap scales by, so that world positions and painted pixels
        // agree; the two have to change together.
        map->worldMin = {layout_.world.x0, layout_.world.z0};
        map->worldMax = {layout_.world.x1, layout_.world.z1};
    }
}

/// The layers the plan uses get their names, unless the scene named them already.
void CityBuilder::NameLayers(const CityPlan& p) {
    eng::Layers& layers = world().layers();
    // If two roles share an index, the one listed first names it, as the later one finds a name
    // already there.
    const std::pair<int, const char*> names[] = {
        {p.layers.building, "Building"},     {p.layers.grappleLedge, "GrappleLedge"},
        {p.layers.swingLedge, "SwingLedge"}, {p.layers.ledge, "Ledge"},
        {p.layers.cover, "Cover"},           {p.layers.obstacle, "Obstacle"},
        {p.layers.bounds, "Bounds"}};
    for (auto [index, label] : names)
        if (layers.Name(index).empty()) layers.SetName(index, label);
    // Swing pivots are for the swing's own queries: nothing collides with them, the hero's capsule included.
    if (auto* physics = world().module<eng::Physics>())
        for (int other = 0; other < eng::Layers::kCount; ++other)
            physics->SetLayerCollision(p.layers.swingLedge, other, false);
}

/// An object for each named place, facing its forward; the driver's goto finds them by their names.
void CityBuilder::AddPlaces() {
    eng::Object& places = world().CreateObject("Places", &object());
    // The driver registers the place component; without it (tools, benchmarks) the objects alone mark the places.
    bool named = eng::Registry::Instance().FindComponent("NamedPlace") != nullptr;
    for (const Place& p : layout_.places) {
        eng::Object& o = world().CreateObject(p.name, &places);
        o.transform().SetPose(p.position, eng::LookRotation(p.forward));
        if (named) o.AddByName("NamedPlace");
    }
    // Points where units may appear, flat under one parent, as the population reads them.
    eng::Object& spawns = world().CreateObject("SpawnPoints", &object());
    for (size_t i = 0; i < layout_.spawns.size(); ++i)
        world().CreateObject(fmt::format("Spawn {}", i), &spawns).transform().SetPosition(layout_.spawns[i].position);
}

std::shared_ptr<eng::UiTexture> PaintMinimap(const CityLayout& layout, int pixels) {
    auto texture = std::make_shared<eng::UiTexture>();
    texture->width = texture->height = pixels;
    texture->pixels.assign(size_t(pixels) * size_t(pixels) * 4, 255);
    const Rect& w = layout.world;
    auto toPixel = [&](float x, float z, int& px, int& py) {
        px = int(std::floor((x - w.x0) / w.width() * float(pixels)));
        // Rows count down from the north edge, so z is flipped: with z from 0 to 100 and 512
        // pixels, z = 75 lands on row 128. This is why an area's z1 gives its top row below.
        py = int(std::floor((w.z1 - z) / w.depth() * float(pixels)));
    };
    // Later areas paint over earlier ones, so the layout has to list its backgrounds first.
    for (const MapArea& area : layout.map) {
        int x0, y0, x1, y1;
        toPixel(area.rect.x0, area.rect.z1, x0, y0);
        toPixel(area.rect.x1, area.rect.z0, x1, y1);
        auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        // The end row and column are left out, so neighbours sharing an edge don't both paint it;
        // an area whose opposite edges fall in the same pixel paints nothing.
        for (int y = std::max(0, y0); y < std::min(pixels, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(pixels, x1); ++x) {
                uint8_t* p = &texture->pixels[(size_t(y) * size_t(pixels) + size_t(x)) * 4];
                p[0] = channel(area.color.r);
                p[1] = channel(area.color.g);
                p[2] = channel(area.color.b);
                p[3] = 255;
            }
    }
    return texture;
}

}  // namespace art
