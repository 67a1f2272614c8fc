// The game's layer table names layers for content and keeps the pairs it lists apart in physics.

#include <gtest/gtest.h>

#include "app/layer_table.h"
#include "engine/physics/physics.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace app {
namespace {

TEST(LayerTable, NamesLayersAndKeepsPairsApart) {
    eng::test::SceneFixture s;
    // The world takes ownership of the module; the reference is kept to ask it about pairs
    // afterwards.
    auto& physics = s.world.AddModule(std::make_unique<eng::Physics>());
    s.AddContent(kLayerTablePath, R"({"type": "LayerTable",
        "names": [{"layer": 9, "name": "HitBone"}, {"layer": 6, "name": "Player"}],
        "apart": [{"a": "HitBone", "b": "Player"}]})");
    ASSERT_TRUE(ApplyLayerTable(s.world, s.Content()));
    EXPECT_EQ(s.world.layers().Index("HitBone"), 9);
    EXPECT_FALSE(physics.LayerCollision(9, 6));
    // Layer 0 is in no listed pair, so it still meets layer 9.
    EXPECT_TRUE(physics.LayerCollision(9, 0));
    // Templates can now name the layer.
    eng::Object* bone = s.Build(R"({"name": "Bone", "layer": "HitBone"})");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(bone->layer(), 9);
}

// "only" turns the rule round: VehicleReach loses every pair except those under "meets".
TEST(LayerTable, ALayerCanMeetOnlyTheLayersItLists) {
    eng::test::SceneFixture s;
    auto& physics = s.world.AddModule(std::make_unique<eng::Physics>());
    s.AddContent(kLayerTablePath, R"({"type": "LayerTable",
        "names": [{"layer": 21, "name": "Vehicle"}, {"layer": 22, "name": "VehicleTrigger"},
                  {"layer": 23, "name": "VehicleReach"}],
        "only": [{"layer": "VehicleReach", "meets": ["VehicleTrigger"]}]})");
    ASSERT_TRUE(ApplyLayerTable(s.world, s.Content()));
    EXPECT_TRUE(physics.LayerCollision(23, 22));
    // 23 is here because a layer does not meet itself unless it lists itself; 6 and 31 have no
    // name in this table and are shut out as well.
    for (int other : {0, 6, 21, 23, 31})
        EXPECT_FALSE(physics.LayerCollision(23, other)) << other;
    EXPECT_TRUE(physics.LayerCollision(21, 0)) << "other layers keep their pairs";
}

TEST(LayerTable, APairNamingAnUnknownLayerIsReported) {
    eng::test::SceneFixture s;
    // "Ghost" is missing from the names, so the pair cannot be resolved. No physics module is
    // added, as the test looks only at names and the log.
    s.AddContent(kLayerTablePath, R"({"type": "LayerTable", "names": [{"layer": 6, "name": "Player"}],
        "apart": [{"a": "Player", "b": "Ghost"}]})");
    // Has to exist before the table is applied, to catch the error logged then.
    eng::test::LogCapture log;
    EXPECT_FALSE(ApplyLayerTable(s.world, s.Content()));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Ghost"), std::string::npos) << log.errors[0];
    // A false result does not undo the names.
    EXPECT_EQ(s.world.layers().Index("Player"), 6) << "the names still stand";
}

}  // namespace
}  // namespace app
