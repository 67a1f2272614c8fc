// The merge of driving requests and the braking latch every behaviour's request goes through.

#include <gtest/gtest.h>

#include "city/traffic/behaviour_result.h"
#include "city/traffic/vehicle_behaviour.h"

namespace {

using namespace Trov::TrafficSystem;

// Marks a speed, limit or coordinate as not given, so that a request can leave that part of the
// merge alone.
constexpr float kNone = TrafficSystemConstants::DEFAULT_SPEED;

// Builds a request with just the parts the merge compares. The name is stored twice, for the
// request and for its speed point, because the two can come from different requests after a merge.
BehaviourResult Request(float brake, float limit, eng::Vec3 point, float target, const char* name, int priority = 0) {
    BehaviourResult r(priority);
    r.Name = name;
    r.BrakePercent = brake;
    r.MaxAllowedSpeed = limit;
    r.SpeedInPoint = {point, name, target, 0};
    return r;
}

/// A behaviour that asks for whatever brake the test sets, through the shared forward-movement request.
class Asking : public VehicleBehaviour {
public:
    explicit Asking(float threshold) : VehicleBehaviour("Asking"), threshold_(threshold) {}
    float brake = 0;
    void OnDestroy() override {}
    BehaviourResult Execute(MovementInfo&, float, bool, eng::Vec3, int) override {
        // Only the brake and the threshold vary; the other arguments stay fixed, so a change in
        // the result comes from the braking latch.
        return PerformForwardMovement(10, 0, {0, 0, 10}, brake, threshold_, 0);
    }

private:
    float threshold_;
};

TEST(BehaviourResult, SteeringClampsAndKeepsTheUnsetMarker) {
    BehaviourResult r;
    EXPECT_FALSE(r.SteerIsSet());
    r.SetSteerPercent(3);
    EXPECT_EQ(r.SteerPercent(), 1);
    // The marker for unset steering must pass through the setter unclamped, or a result could not
    // be set back to having no steering.
    r.SetSteerPercent(float(TrafficSystemConstants::STEER_NOT_SET));
    EXPECT_FALSE(r.SteerIsSet());
    r.SetTargetGear(-7);
    EXPECT_EQ(r.TargetGear(), -1);
}

TEST(BehaviourResult, HigherPriorityTakesAllAndLowerIsIgnored) {
    BehaviourResult merged(0);
    merged.Merge(Request(1, 0, {0, 0, 5}, 0, "Stop"), {0, 0, 0});
    // Priority 100 replaces the whole result and does not combine with it: the limit rises from 0
    // to 20 and the point moves from 5 m to 50 m, which a merge of equals would not do.
    BehaviourResult urgent = Request(2, 20, {0, 0, 50}, 20, "Rules", 100);
    merged.Merge(urgent, {0, 0, 0});
    EXPECT_EQ(merged.Priority, 100);
    EXPECT_EQ(merged.Name, "Rules");
    EXPECT_EQ(merged.MaxAllowedSpeed, 20);
    EXPECT_EQ(merged.SpeedInPoint.StopPosition, eng::Vec3(0, 0, 50));
    merged.Merge(Request(10, 0, {0, 0, 1}, 0, "Later"), {0, 0, 0});
    EXPECT_EQ(merged.Name, "Rules");
    EXPECT_EQ(merged.BrakePercent, 2);
}

TEST(BehaviourResult, ReverseGearAndTheStrongerSteeringWin) {
    BehaviourResult merged(0);
    BehaviourResult left;
    left.SetSteerPercent(-0.3f);
    BehaviourResult right;
    right.SetSteerPercent(0.8f);
    right.SetTargetGear(-1);
    merged.Merge(left, {});
    merged.Merge(right, {});
    // An empty request neither steers nor asks for reverse, so it must leave both earlier choices
    // standing. Steering is compared by size, 0.8 against 0.3, whatever the side.
    merged.Merge(BehaviourResult(), {});
    EXPECT_EQ(merged.SteerPercent(), 0.8f);
    EXPECT_EQ(merged.TargetGear(), -1);
}

struct PointCase {
    const char* what;
    eng::Vec3 mine;
    float mineSpeed;
    eng::Vec3 theirs;
    float theirSpeed;
    bool theirsWins;
};

TEST(BehaviourResult, TheMoreUrgentSpeedPointWins) {
    // The car stands at the origin, so z is the distance to a point. Points 10 and 10.001 m away
    // count as equally far, and the speed decides, 2 against 5. Within the last metre a point with
    // speed 0 beats a nearer one with speed 3, so a car that has to stand is not sent off again.
    const PointCase cases[] = {
        {"nearer point", {0, 0, 30}, 0, {0, 0, 10}, 0, true},
        {"farther point", {0, 0, 10}, 0, {0, 0, 30}, 0, false},
        {"a tie goes to the lower speed", {0, 0, 10}, 5, {0, 0, 10.001f}, 2, true},
        {"a halt where the car stands holds", {0, 0, 0.5f}, 0, {0, 0, 0.2f}, 3, false},
        {"a halt where the car stands wins from farther", {0, 0, 0.2f}, 3, {0, 0, 0.6f}, 0, true},
        {"no point of its own", {kNone, kNone, kNone}, kNone, {0, 0, 40}, 8, true},
    };
    for (const PointCase& c : cases) {
        BehaviourResult merged(0);
        // No brake and no limit are given, so the speed point alone decides between the two
        // requests.
        merged.Merge(Request(0, kNone, c.mine, c.mineSpeed, "Mine"), {0, 0, 0});
        merged.Merge(Request(0, kNone, c.theirs, c.theirSpeed, "Theirs"), {0, 0, 0});
        EXPECT_EQ(merged.SpeedInPoint.Name, c.theirsWins ? "Theirs" : "Mine") << c.what;
    }
}

TEST(BehaviourResult, HarderBrakeNamesTheRequestAndLowerLimitsStack) {
    BehaviourResult merged(0);
    merged.Merge(Request(0.5f, 12, {0, 0, 20}, 4, "First"), {});
    merged.Merge(Request(0.9f, 15, {0, 0, 20}, 3, "Second"), {});
    EXPECT_EQ(merged.BrakePercent, 0.9f);
    EXPECT_EQ(merged.Name, "Second");
    // The result is below both limits, 12 and 15: the target speed of the point, 3, caps the
    // allowed speed as well.
    EXPECT_EQ(merged.MaxAllowedSpeed, 3);
    // This request does not brake at all, yet it takes over the name because its limit of 1 is the
    // lowest so far.
    merged.Merge(Request(0, 1, {kNone, kNone, kNone}, kNone, "Crawl"), {});
    EXPECT_EQ(merged.MaxAllowedSpeed, 1);
    EXPECT_EQ(merged.Name, "Crawl");
}

TEST(VehicleBehaviour, BrakingStartsAtTheThresholdAndHoldsDownToATenth) {
    Asking b(0.5f);
    MovementInfo info(0, nullptr);
    // The calls share one behaviour, which remembers between them whether it is braking, so their
    // order matters. The same 0.4 gives 0 at the start and again at the end, while the smaller 0.2
    // passes in between because 0.5 has started the braking.
    auto brakeFor = [&](float asked) {
        b.brake = asked;
        return b.Execute(info, 0, false, {}, 1).BrakePercent;
    };
    EXPECT_EQ(brakeFor(0.4f), 0) << "below the threshold nothing brakes";
    EXPECT_EQ(brakeFor(0.5f), 0.5f);
    EXPECT_EQ(brakeFor(0.2f), 0.2f) << "once braking, it follows the request";
    EXPECT_EQ(brakeFor(0.05f), 0) << "below a tenth it lets go";
    EXPECT_EQ(brakeFor(0.4f), 0) << "and waits for the threshold again";
}

}  // namespace
