// The pavements and spawn points of the shipped game, with everything its areas put on the island: each one stands
// on the navigation mesh with room for a walker, whatever props, stands and markers the areas have added.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/layer_table.h"
#include "art/city/city_builder.h"
#include "art/city/city_layout.h"
#include "engine/data/content_library.h"
#include "engine/modules.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace app {
namespace {

using eng::Vec3;

/// The first solid thing within a walker's room at `p`: people and moving vehicles come and go, so they do not
/// count; everything standing still does.
const eng::Collider* FirstInTheWay(eng::World& world, eng::Physics& physics, Vec3 p) {
    uint32_t moving =
        world.layers().Mask({"Player", "Enemy", "Pedestrian", "PlayerAlly", "HitBone", "Hitbox", "Vehicle"});
    std::vector<eng::Collider*> found;
    physics.OverlapCapsule(p + Vec3(0, 0.5f, 0), p + Vec3(0, 1.6f, 0), 0.3f, found, eng::kDefaultQueryMask & ~moving,
                           eng::QueryTriggers::Ignore);
    return found.empty() ? nullptr : found.front();
}

std::string Describe(const eng::Collider& c) {
    std::string path = c.object().name();
    for (const eng::Object* o = c.object().parent(); o; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

TEST(CityFooting, EveryPavementWaypointAndSpawnPointOfTheGameIsWalkable) {
    eng::World world;
    auto& content = world.AddModule(std::make_unique<eng::ContentLibrary>(world, "content"));
    world.SetSceneLoader(&content);
    eng::AddEngineModules(world, {});
    ASSERT_TRUE(ApplyLayerTable(world, content));
    world.LoadScene("GamePlayZorv");
    world.Frame(1.0 / 60);
    auto* builder = world.FindComponent<art::CityBuilder>(true);
    auto* physics = world.module<eng::Physics>();
    auto* navigation = world.module<eng::Navigation>();
    ASSERT_TRUE(builder && physics && navigation);
    const art::CityLayout& layout = builder->layout();

    // The check sees what stands on the island: the plaza's fountain is in a walker's way.
    for (const art::Prop& p : layout.props)
        if (p.kind == art::PropKind::Fountain) {
            EXPECT_NE(FirstInTheWay(world, *physics, p.position), nullptr);
        }

    std::vector<std::pair<Vec3, std::string>> points;
    for (const art::PavementWaypoint& w : layout.pavement)
        points.push_back({w.position, w.name});
    for (const art::SpawnPoint& s : layout.spawns)
        points.push_back({s.position, "a spawn point"});
    ASSERT_GT(points.size(), 200u);
    for (const auto& [p, what] : points) {
        eng::NavHit hit;
        ASSERT_TRUE(navigation->NearestPoint(p, 1.0f, hit)) << what << " is off the navigation mesh";
        EXPECT_LT(eng::Distance(eng::Flat(hit.position), eng::Flat(p)), 0.3f)
            << what << " at " << p.x << ", " << p.z << " is off the mesh";
        EXPECT_NEAR(hit.position.y, p.y, 0.3f) << what;
        if (const eng::Collider* in = FirstInTheWay(world, *physics, p))
            ADD_FAILURE() << what << " at " << p.x << ", " << p.z << " is inside " << Describe(*in);
    }
}

}  // namespace
}  // namespace app
