// The driver's hands: `look at` turns the view by the mouse until something is in the middle of it (and keeps it
// there while an `until` waits), and `drive to` takes the player's car to a point by W, A, S and D.

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "engine/math/math.h"

namespace app {
namespace {

using ::testing::HasSubstr;

constexpr float kDegreesPerRadian = 57.29578f;

/// The figures of a printed vector line, `PATH = [x, y, z]`, found by its path.
eng::Vec3 Printed(const std::string& output, const std::string& path) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(path + " = [", 0) == 0) {
            eng::Vec3 v(NAN);
            std::sscanf(line.c_str() + path.size() + 4, "%f,%f,%f", &v.x, &v.y, &v.z);
            return v;
        }
    return eng::Vec3(NAN);
}

/// A stand-in hero on open ground who walks where his orbit camera looks, and a post behind him.
class LookAt : public test::DriveFixture {
protected:
    LookAt() {
        UseShippedContent();
        Write("content/scenes/Field.json", R"({"objects": [
            {"name": "Ground", "components": {"BoxCollider": {"size": [200, 1, 200], "center": [0, -0.5, 0]}}},
            {"name": "Hero", "tag": "Player", "components": {
                "CharacterCapsule": {"height": 1.8, "radius": 0.3, "center": [0, 0.9, 0]},
                "StandInWalker": {"view": "/Eye"}}},
            {"name": "Eye", "tag": "MainCamera", "position": [0, 1.6, -4], "components": {
                "Camera": {}, "ThirdPersonKrovelCamera": {"target": "/Hero"}}},
            {"name": "Post", "position": [-12, 0, -9], "components": {
                "BoxCollider": {"size": [0.4, 3, 0.4], "center": [0, 1.5, 0]}}}
        ]})");
    }
    int Drive(const std::string& script) { return DriveFixture::Drive({"--scene", "Field"}, script); }

    /// How far, in degrees, the camera's heading is off the way from it to `aim` across the ground.
    float YawOff(eng::Vec3 aim) const {
        eng::Vec3 at = Printed(output, "camera.position"), euler = Printed(output, "camera.rotation");
        float wanted = std::atan2(aim.x - at.x, aim.z - at.z) * kDegreesPerRadian;
        float off = std::fmod(euler.y - wanted + 540.0f, 360.0f) - 180;
        return std::abs(off);
    }
};

TEST_F(LookAt, TurnsTheViewOntoAPointOrAnObjectBehindTheHero) {
    // Both lie well round to the left and behind: the view has to come a long way.
    ASSERT_EQ(Drive("wait 0.2\nlook at 10 1.6 -20\nwait 0.3\nprint camera.position\nprint camera.rotation\n"), 0)
        << errors;
    EXPECT_LT(YawOff({10, 1.6f, -20}), 3) << output;
    ASSERT_EQ(Drive("wait 0.2\nlook at Post\nwait 0.3\nprint camera.position\nprint camera.rotation\n"), 0) << errors;
    EXPECT_LT(YawOff({-12, 1.5f, -9}), 3) << output;
}

TEST_F(LookAt, UntilKeepsTheViewOnThePointAndStopsWhenItsConditionHolds) {
    // Walking the way he looks, the hero heads for the point behind him while the look keeps it in the middle.
    ASSERT_EQ(Drive("wait 0.2\nkey W down\nlook at 0 1.6 -40 until hero.position.z < -10 within 12\nkey W up\n"
                    "print hero.position\n"),
              0)
        << errors;
    eng::Vec3 hero = Printed(output, "hero.position");
    EXPECT_NEAR(hero.z, -10, 0.15) << "stopped the frame it held";
    EXPECT_NEAR(hero.x, 0, 1.5) << "walked straight at the point";
}

TEST_F(LookAt, FailsWhenTheConditionNeverHoldsOrThereIsNothingToLookAt) {
    EXPECT_EQ(Drive("look at 10 1.6 -20 until hero.position.z < -10 within 1\n"), 1);
    EXPECT_THAT(errors, HasSubstr("run.play:1: look at"));
    EXPECT_THAT(errors, HasSubstr("within 1 s"));
    EXPECT_EQ(Drive("look at Nobody\n"), 1);
    EXPECT_THAT(errors, HasSubstr("nothing to look at: Nobody"));
    EXPECT_EQ(Drive("look at 1 2\n"), 2) << "a point wants three figures";
}

/// A stand-in hero beside a parked saloon on open ground, and the vehicle switch (with the
/// helicopter's HUD it wants) to get him in.
class DriveTo : public test::DriveFixture {
protected:
    DriveTo() {
        UseShippedContent();
        Write("content/scenes/Lot.json", R"({"objects": [
            {"name": "Ground", "components": {"BoxCollider": {"size": [400, 1, 400], "center": [0, -0.5, 0]}}},
            {"name": "PlayerManager", "components": {"PlayerManager": {
                "vehicleSwitchManagerZorv": "VehicleSwitch", "gamePlayers": [{"type": "Gangster", "Player": "Hero"}]}}},
            {"name": "Hero", "template": "cast/heroes/Gangster", "position": [-2.2, 0.1, 0], "components": {
                "StandInWalker": {}},
             "children": [
                {"name": "VehicleReach", "layer": "VehicleReach", "components": {
                    "SphereCollider": {"isTrigger": true, "radius": 1.2, "center": [0, 0.9, 0]},
                    "PlayerVehicleInteractorZorv": {}}},
                {"name": "HeroCamera", "tag": "MainCamera", "position": [0, 2.8, -6.5], "components": {
                    "Camera": {}}}]},
            {"template": "vehicles/switching/VehicleSwitch", "components": {"PlayerVehicleSwitchManagerZorv": {
                "PlayerCamera": "Hero/HeroCamera", "SuperHeroCamera": "Hero/HeroCamera"}}},
            {"template": "vehicles/helicopter/HelicopterHud"},
            {"name": "Car", "template": "vehicles/car/Sedan"}
        ]})");
    }
    /// Gets in the car, then runs the rest of the script.
    int Drive(const std::string& script) {
        return DriveFixture::Drive({"--scene", "Lot"},
                                   "until VehicleSwitch/VehicleHud/GetIn.active == true within 2\nkey G tap\n"
                                   "wait 0.5\nexpect player.VmdCarController.canControl == true\n" +
                                       script);
    }
    /// Seconds between the two `stats` lines of the output.
    double SecondsBetweenStats() const {
        size_t first = output.find("\"frames\":");
        size_t second = output.find("\"frames\":", first + 1);
        if (second == std::string::npos) return NAN;
        return std::stod(output.substr(second + 9)) / 60;
    }
};

TEST_F(DriveTo, StopsOnThePointAtAboutTheSpeedAsked) {
    // Ahead and off to the right, so that it steers; then back to where it started.
    struct Case {
        float x, z, speed;
    };
    for (Case c : {Case{30, 80, 6}, Case{30, 80, 12}}) {
        SCOPED_TRACE(c.speed);
        ASSERT_EQ(Drive(fmt::format("stats\ndrive to {} {} at {} within 40\nstats\nprint player.position\n"
                                    "expect player.speed < 0.5\n",
                                    c.x, c.z, c.speed)),
                  0)
            << errors;
        eng::Vec3 car = Printed(output, "player.position");
        EXPECT_LT(std::hypot(car.x - c.x, car.z - c.z), 3.0f) << output;
        // Speeding up and braking take some of the way; most of it goes at the speed asked.
        const double mean = std::hypot(c.x, c.z) / SecondsBetweenStats();
        EXPECT_GT(mean, c.speed * 0.7) << output;
        EXPECT_LT(mean, c.speed * 1.05) << output;
    }
}

TEST_F(DriveTo, FailsWhenTimeRunsOutOrThereIsNoCar) {
    EXPECT_EQ(Drive("drive to 0 300 within 3\n"), 1);
    EXPECT_THAT(errors, HasSubstr("run.play:5: drive to 0 300 within 3: Car stands"));
    EXPECT_THAT(errors, HasSubstr("from (0, 300) after 3 s"));
    // On foot there is nothing to drive, however near the point.
    EXPECT_EQ(DriveFixture::Drive({"--scene", "Lot"}, "drive to -2 1 within 5\n"), 1);
    EXPECT_THAT(errors, HasSubstr("nothing to drive"));
}

}  // namespace
}  // namespace app
