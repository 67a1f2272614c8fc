/*
 * Tests the wrapper that holds a vehicle until someone first gets in. The scene nests a car with
 * its own trigger and an extra object under the wrapper, and a simple vehicle raises its entered
 * event on request. On that event the wrapper sets the car free in the world, hides the extras and
 * switches itself off; these tests cover the locked, the free and the vehicle-less wrapper.
 */
#include "world/props/rewarded_vehicle_object.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "vehicles/switching/drive_source_stub.h"
#include "vehicles/switching/i_drive_source.h"
#include "vehicles/switching/vehicle_trigger_collider.h"

namespace OpenWorldZorv {
namespace {

using eng::Object;

/// A vehicle whose entry is raised by hand, as any way in (the Get In button, a mission) would raise it.
class PlainVehicle : public DriveSourceStub {
public:
    // The rider is ignored, which is why the tests may pass null.
    void Enter(Object*) override { entered.Raise(); }
};

struct WrapperScene : eng::test::SceneFixture {
    Object* wrapper = nullptr;
    Object* car = nullptr;
    Object* ownTrigger = nullptr;
    Object* extra = nullptr;
    PlainVehicle* vehicle = nullptr;
    eng::BoxCollider* box = nullptr;
    RewardedVehicleObject* rewarded = nullptr;

    explicit WrapperScene(bool isRewarded, bool withVehicle = true) {
        wrapper = &CreateInactive("Wrapper");
        wrapper->transform().SetPosition({10, 0, 5});
        box = &wrapper->Add<eng::BoxCollider>();
        box->isTrigger = true;
        car = &Create("Car", wrapper);
        // 2 m ahead of the wrapper at z 5, so the car is at z 7 in the world, which the hand-over
        // must keep.
        car->transform().SetLocalPose({0, 0, 2}, eng::Quat(1, 0, 0, 0));
        // Left out, the car object still exists but has no drive source for the wrapper to find.
        if (withVehicle) vehicle = &car->Add<PlainVehicle>();
        ownTrigger = &Create("GetInTrigger", car);
        ownTrigger->Add<VehicleTriggerCollider>();
        extra = &Create("Ring", wrapper);
        rewarded = &wrapper->Add<RewardedVehicleObject>();
        rewarded->DriveSourceVehicle.Reset(car);
        rewarded->collider.Reset(box);
        rewarded->isRewarded = isRewarded;
        rewarded->ExtrasObjects.emplace_back(extra);
        // Switched on last, since the wrapper reads its fields when it starts.
        wrapper->SetActive(true);
        Frame();
    }
};

TEST(RewardedVehicleObject, LockedVehicleHidesItsOwnTriggerUntilAnyFirstEntryHandsItOver) {
    WrapperScene s(true);
    // Only one of the two triggers is on at a time: the wrapper's box while locked, the vehicle's
    // own when free.
    EXPECT_TRUE(s.box->enabled());
    EXPECT_FALSE(s.ownTrigger->activeSelf());
    EXPECT_TRUE(s.extra->activeSelf());

    s.vehicle->Enter(nullptr);
    EXPECT_TRUE(s.ownTrigger->activeSelf());
    EXPECT_FALSE(s.extra->activeSelf());
    EXPECT_EQ(s.car->parent(), nullptr);
    EXPECT_NEAR(s.car->transform().position().z, 7, 1e-4) << "the vehicle keeps its place in the world";
    EXPECT_FALSE(s.wrapper->activeSelf());
    // A child of an inactive object is inactive too, so the car must have left the wrapper to stay
    // usable.
    EXPECT_TRUE(s.car->activeInHierarchy());
    EXPECT_EQ(s.vehicle->entered.Count(), 0u) << "the wrapper lets go of the vehicle after its first entry";
}

TEST(RewardedVehicleObject, FreeVehicleKeepsItsOwnTriggerAndIsHandedOverTheSameWay) {
    WrapperScene s(false);
    EXPECT_FALSE(s.box->enabled());
    EXPECT_TRUE(s.ownTrigger->activeSelf());
    s.vehicle->Enter(nullptr);
    EXPECT_EQ(s.car->parent(), nullptr);
    EXPECT_FALSE(s.wrapper->activeSelf());
}

TEST(RewardedVehicleObject, WithoutADrivableVehicleItReportsAndLeavesTheSceneAsBuilt) {
    eng::test::LogCapture log;
    // The error is raised inside this constructor, so the log capture has to exist before it.
    WrapperScene s(true, false);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("[RewardedVehicle] No IDriveSource found!"), std::string::npos);
    // Even with isRewarded set, the trigger stays on: without a vehicle the wrapper changes
    // nothing.
    EXPECT_TRUE(s.ownTrigger->activeSelf());
    EXPECT_TRUE(s.extra->activeSelf());
    EXPECT_TRUE(s.wrapper->activeSelf());
}

}  // namespace
}  // namespace OpenWorldZorv
