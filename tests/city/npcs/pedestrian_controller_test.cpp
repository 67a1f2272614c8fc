/*
 * Walks a pedestrian along a route and checks its pace, its braking and its greeting of the
 * player. WalkerAgent is the guide that steers the controller, so tests of the controller alone
 * switch it off and call Drive or OnPlayerDetect themselves. Route points are children of the
 * route object, walked in the order Point adds them.
 */
#include "city/npcs/pedestrian_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "city/npcs/walker_agent.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/scene/object.h"
#include "engine/tween/tweens.h"
#include "support/scene_fixture.h"

namespace OpenWorldZorv {
namespace {

// Both getters return this object, so whichever of the two a caller asks for, it finds the same
// player.
struct Player : eng::Component, ICurrentPlayer {
    void OnCreate() override { Port<ICurrentPlayer>::Register(*this); }
    eng::Object* CurrentPlayer() override { return &object(); }
    eng::Object* CurrentSuperHero() override { return &object(); }
    void SetCurrentPlayer(eng::Object*) override {}
};

struct WalkerTest : ::testing::Test {
    eng::test::SceneFixture s;
    eng::Object& player = s.Create("Player");
    eng::Object& route = s.Create("Route");
    eng::Object& walker = s.Create("Walker");
    WalkerAgent& agent = walker.Add<WalkerAgent>();
    PedestrianController& controller = walker.Add<PedestrianController>();
    eng::SoundClip hello;

    WalkerTest() {
        s.world.AddModule(std::make_unique<eng::Tweens>(s.world));
        player.Add<Player>();
        // Far enough away that the guide does not notice him until a test brings him near.
        player.transform().SetPosition({50, 0, 0});
        agent.route = &route;
        controller.interactionClips = {&hello};
        controller.audioSource = &walker.Add<eng::AudioSource>();
    }
    void Point(eng::Vec3 p) { s.Create("Point", &route).transform().SetPosition(p); }
};

TEST_F(WalkerTest, FullThrottleWalksAtTwoAndAQuarterMetresASecondAndTheGuideTurnsItRoundItsLoop) {
    Point({0, 0, 40});
    Point({20, 0, 40});
    Point({20, 0, 0});
    s.Frames(2);
    const float z0 = walker.transform().position().z;
    s.Step(1);
    EXPECT_NEAR(walker.transform().position().z - z0, 2.25f, 0.05f);
    // The first leg of 40 m takes about 40 / 2.25 = 17.8 s. After 22 s in all, some 4 s or 9 m are
    // left for the second leg, enough to pass x = 3 even with the turn.
    s.Step(21);
    EXPECT_EQ(agent.CurrentPoint(), 1) << "the first point was reached and the guide leads on";
    EXPECT_GT(walker.transform().position().x, 3) << "turned toward the second point";
}

TEST_F(WalkerTest, BrakeAboveThrottleStops) {
    s.Frame();
    agent.SetEnabled(false);
    // The brake of 0.5 beats the throttle of 0.3 and the walker stops fully. The guide is off, so
    // it cannot replace these inputs.
    controller.Drive(0, 0.5f, 0.3f, false);
    const eng::Vec3 before = walker.transform().position();
    s.Step(1);
    EXPECT_EQ(controller.speed, 0);
    EXPECT_EQ(walker.transform().position(), before);
}

TEST_F(WalkerTest, AGreetingTurnsToThePlayerAndASecondOneWhileWavingOrWithinFourSecondsMakesNoSound) {
    agent.SetEnabled(false);
    player.transform().SetPosition({3, 0, 0});
    s.Frame();
    controller.OnPlayerDetect();
    EXPECT_TRUE(controller.isWaving);
    const double firstSound = controller.lastSoundTime;
    EXPECT_NEAR(firstSound, s.world.time().time, 1e-6);
    s.Step(0.5);
    // The player stands along the x axis from the walker, so facing him makes the forward x equal
    // to 1.
    EXPECT_NEAR(walker.transform().forward().x, 1, 1e-3) << "faces the player after 0.4 s";
    // Without an animator the wave lasts no time; the next greeting turns again but stays silent.
    controller.isWaving = true;
    controller.OnPlayerDetect();
    EXPECT_EQ(controller.lastSoundTime, firstSound) << "ignored while waving";
    controller.isWaving = false;
    s.Step(2);
    controller.OnPlayerDetect();
    EXPECT_EQ(controller.lastSoundTime, firstSound) << "within the cooldown";
    // Now 0.5 + 2 + 2.1 = 4.6 s have passed since the first sound. The silent greeting at 2.5 s
    // must not have restarted the cooldown, or this one would be silent too.
    s.Step(2.1);
    controller.isWaving = false;
    controller.OnPlayerDetect();
    EXPECT_GT(controller.lastSoundTime, firstSound);
}

TEST_F(WalkerTest, TheGuideReportsThePlayerOnceEachTimeHeComesNearAndHoldsTheWalkerWhileHeStays) {
    Point({0, 0, 40});
    int detections = 0;
    agent.OnPlayerDetected.Add([&detections] { ++detections; });
    s.Frames(2);
    player.transform().SetPosition(walker.transform().position() + eng::Vec3(1, 0, 1));
    // These frames let the guide notice the player and stop the walker before the resting position
    // is taken.
    s.Frames(3);
    const eng::Vec3 greeting = walker.transform().position();
    s.Step(1);
    EXPECT_EQ(walker.transform().position(), greeting) << "stands to say hello";
    // Going away also makes the guide ready to report him again at the next approach.
    player.transform().SetPosition({30, 0, 0});
    s.Step(1);
    EXPECT_GT(walker.transform().position().z, greeting.z + 1) << "walks on once the player has gone";
    player.transform().SetPosition(walker.transform().position() + eng::Vec3(0, 0, 2));
    s.Frames(3);
    // One for each approach; the whole second he stood near added nothing.
    EXPECT_EQ(detections, 2);
}

}  // namespace
}  // namespace OpenWorldZorv
