/*
 * Checks a watch that waits until the hero is far from or near to an object, then runs a callback
 * and switches the object on or off. A condition that already holds completes inside ObjectStatus;
 * otherwise the watch is looked at again each frame until it completes or its object is destroyed.
 * The hero comes from the PlayerManager on the same host, so the tests steer the outcome by moving
 * him.
 */
#include "world/player/player_distance_object_state_handler.h"

#include <gtest/gtest.h>

#include "common/ports/port.h"
#include "support/scene_fixture.h"
#include "world/player/player_manager.h"

namespace {

using eng::test::SceneFixture;

struct DistanceWatchTest : ::testing::Test {
    SceneFixture s;
    eng::Object* hero = nullptr;
    eng::Object* wreck = nullptr;
    PlayerDistanceObjectStateHandler* watch = nullptr;

    // The hero stands at the origin and the wreck 50 m away, switched off, so a completed watch
    // shows as the wreck coming on. The host is switched on after the hero is filled in.
    void SetUp() override {
        hero = &s.Create("Hero");
        eng::Object& host = s.CreateInactive("Players");
        auto& players = host.Add<PlayerManager>();
        players.gamePlayers.resize(1);
        players.gamePlayers[0].type = PlayerType::Gangster;
        players.gamePlayers[0].Player = hero;
        watch = &host.Add<PlayerDistanceObjectStateHandler>();
        host.SetActive(true);
        wreck = &s.Create("Wreck");
        wreck->SetActive(false);
        wreck->transform().SetPosition(eng::Vec3(0, 0, 50));
    }
};

TEST_F(DistanceWatchTest, ExactlyAtTheDistanceCountsAsNearNotFar) {
    EXPECT_EQ(Port<IDistanceWatch>::Get(), watch);
    struct Case {
        bool isFar;
        bool completes;
    };
    // At exactly 50 m the far watch has to wait, while the near one completes within the call.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        wreck->SetActive(false);
        bool called = false;
        watch->ObjectStatus(wreck, 50, c.isFar, true, [&] {
            called = true;
            EXPECT_FALSE(wreck->activeSelf()) << "the callback runs before the object is switched";
        });
        EXPECT_EQ(called, c.completes) << c.isFar;
        EXPECT_EQ(wreck->activeSelf(), c.completes);
        EXPECT_EQ(watch->IsWatching(wreck), !c.completes);
        if (!c.completes) {
            // One centimetre back makes it 50.01 m, which is past the limit.
            hero->transform().SetPosition(eng::Vec3(0, 0, -0.01f));
            s.Frame();
            EXPECT_TRUE(called);
            EXPECT_TRUE(wreck->activeSelf());
            EXPECT_FALSE(watch->IsWatching(wreck));
            // Back to exactly 50 m for the next case.
            hero->transform().SetPosition(eng::Vec3(0));
        }
    }
}

TEST_F(DistanceWatchTest, ASecondWatchOfTheSameObjectWaitsForTheFirstToEnd) {
    int first = 0, second = 0;
    watch->ObjectStatus(wreck, 80, true, true, [&] { ++first; });
    // 50 m is already beyond 10, so this would complete at once if the first watch did not hold
    // the wreck.
    watch->ObjectStatus(wreck, 10, true, true, [&] { ++second; });
    s.Frames(3);
    EXPECT_EQ(first + second, 0) << "the second, already true, was ignored";

    // Now 90 m apart, past the first watch's 80.
    hero->transform().SetPosition(eng::Vec3(0, 0, -40));
    s.Frame();
    EXPECT_EQ(first, 1);
    // With the first watch gone a new one is accepted. Its last flag is false, so the wreck is
    // switched off.
    watch->ObjectStatus(wreck, 10, true, false, [&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(wreck->activeSelf());
}

TEST_F(DistanceWatchTest, ADestroyedObjectEndsItsWatchSilently) {
    bool called = false;
    watch->ObjectStatus(wreck, 80, true, true, [&] { called = true; });
    watch->ObjectStatus(nullptr, 1, true, true, [&] { called = true; });
    s.world.Destroy(*wreck);
    s.Frames(2);
    // 150 m would satisfy the watch if it had survived its object.
    hero->transform().SetPosition(eng::Vec3(0, 0, -100));
    s.Frames(2);
    EXPECT_FALSE(called);
}

}  // namespace
