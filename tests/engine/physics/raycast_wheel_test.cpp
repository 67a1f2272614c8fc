/*
 * Puts a car body on four ray-cast wheels and checks its standing, driving, steering and braking,
 * then the same car with no ground below. MakeCar hangs the wheels under the body as child
 * objects, and their order matters because the steering test picks the front pair by index. The
 * first test is one continuous run, each stage starting from the motion the last one left.
 */
#include "engine/physics/raycast_wheel.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

struct Car {
    RigidBody* body;
    std::vector<RaycastWheel*> wheels;  ///< Front left, front right, rear left, rear right.
};

Car MakeCar(PhysicsScene& s) {
    RigidBody& body = s.BoxBody({0, 1, 0}, {1.8f, 0.5f, 4}, 1200, "Car");
    body.angularDrag = 0.5f;
    Car car{&body, {}};
    for (Vec3 at :
         {Vec3(-0.9f, -0.2f, 1.4f), Vec3(0.9f, -0.2f, 1.4f), Vec3(-0.9f, -0.2f, -1.4f), Vec3(0.9f, -0.2f, -1.4f)}) {
        Object& o = s.Create("Wheel", &body.object());
        o.transform().SetLocalPosition(at);
        car.wheels.push_back(&o.Add<RaycastWheel>());
    }
    return car;
}

TEST(RaycastWheel, HoldsACarUpDrivesBrakesAndSteers) {
    PhysicsScene s;
    s.Floor(60);
    Car car = MakeCar(s);
    // The car is created above the floor, so it needs this time to drop and come to rest on its
    // springs before anything is measured.
    s.Step(3);
    for (RaycastWheel* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        // Strictly between the ends of the range: the springs carry the load, neither hanging free
        // nor pressed to the stop.
        EXPECT_GT(w->compression(), 0.05f);
        EXPECT_LT(w->compression(), 0.95f);
        Vec3 p;
        Quat r;
        w->WheelPose(p, r);
        EXPECT_NEAR(p.y, w->radius, 0.01f) << "the drawn wheel sits on the ground";
    }
    EXPECT_LT(Angle(car.body->transform().up(), kUp), 1);
    EXPECT_LT(Length(car.body->velocity()), 0.05f);

    for (RaycastWheel* w : car.wheels)
        w->motorTorque = 200;
    s.Step(3);
    Vec3 v = car.body->velocity();
    EXPECT_GT(v.z, 4);
    EXPECT_LT(std::fabs(v.x), 0.1f) << "the grip holds it straight";
    EXPECT_GT(car.wheels[0]->rpm(), 100);

    car.wheels[0]->steerAngle = car.wheels[1]->steerAngle = 20;
    float yaw = car.body->transform().eulerAngles().y;
    s.Step(1);
    // DeltaAngle takes the short way round, so a turn from 350 to 10 counts as 20 and not as -340.
    float turned = DeltaAngle(yaw, car.body->transform().eulerAngles().y);
    EXPECT_GT(turned, 5) << "positive steering turns right";

    for (RaycastWheel* w : car.wheels) {
        // The drive is cut and the wheels straightened, so the brakes alone account for the stop.
        w->motorTorque = 0;
        w->brakeTorque = 3000;
        w->steerAngle = 0;
    }
    s.Step(4);
    EXPECT_LT(Length(car.body->velocity()), 0.1f);
}

TEST(RaycastWheel, InTheAirAWheelReportsNoGround) {
    PhysicsScene s;
    // No floor is made here, so the wheels' rays have nothing below to hit.
    Car car = MakeCar(s);
    car.body->useGravity = false;
    s.Step(0.1);
    for (RaycastWheel* w : car.wheels) {
        EXPECT_FALSE(w->isGrounded());
        EXPECT_EQ(w->groundHit().collider, nullptr);
        EXPECT_EQ(w->compression(), 0);
    }
}

}  // namespace
}  // namespace eng
