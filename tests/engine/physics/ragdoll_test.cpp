/*
 * Builds a jointed figure from a table of limbs and takes it from kinematic to dynamic and back.
 * MakeFigure turns each row into a scene object under its parent's object and a matching
 * RagdollBone, so the table, the transforms and the ragdoll's bones share one index. The test
 * steps a frame before it asks whether the ragdoll is built, and its later checks use that shared
 * index to find a body, its bone and its joint.
 */
#include "engine/physics/ragdoll.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

struct Limb {
    const char* name;
    // Index of a row in kLimbs, or -1 for the root. A parent has to come before its children,
    // because MakeFigure looks it up among the bones already made.
    int parent;
    Vec3 offset;  ///< From the parent bone.
    // The bones are created without any rotation, so at the start this is also the limb's
    // direction in the world.
    Vec3 axis;
    float length;
    float radius;
};

/// A humanoid of eleven bones standing with its feet just above the ground.
const Limb kLimbs[] = {
    {"Hips", -1, {0, 1.05f, 0}, {0, 1, 0}, 0.2f, 0.12f},
    {"Spine", 0, {0, 0.2f, 0}, {0, 1, 0}, 0.35f, 0.13f},
    {"Head", 1, {0, 0.4f, 0}, {0, 1, 0}, 0.25f, 0.1f},
    {"LeftArm", 1, {-0.2f, 0.32f, 0}, {-1, 0, 0}, 0.28f, 0.05f},
    {"LeftForearm", 3, {-0.3f, 0, 0}, {-1, 0, 0}, 0.26f, 0.045f},
    {"RightArm", 1, {0.2f, 0.32f, 0}, {1, 0, 0}, 0.28f, 0.05f},
    {"RightForearm", 5, {0.3f, 0, 0}, {1, 0, 0}, 0.26f, 0.045f},
    {"LeftThigh", 0, {-0.1f, -0.05f, 0}, {0, -1, 0}, 0.42f, 0.07f},
    {"LeftShin", 7, {0, -0.45f, 0}, {0, -1, 0}, 0.42f, 0.055f},
    {"RightThigh", 0, {0.1f, -0.05f, 0}, {0, -1, 0}, 0.42f, 0.07f},
    {"RightShin", 9, {0, -0.45f, 0}, {0, -1, 0}, 0.42f, 0.055f},
};

struct Figure {
    Ragdoll* ragdoll;
    std::vector<Transform*> bones;
};

Figure MakeFigure(PhysicsScene& s) {
    Object& root = s.Create("Figure");
    Figure f;
    f.ragdoll = &root.Add<Ragdoll>();
    for (const Limb& limb : kLimbs) {
        Object* parent = limb.parent < 0 ? &root : &f.bones[limb.parent]->object();
        Object& bone = s.Create(limb.name, parent);
        bone.transform().SetLocalPosition(limb.offset);
        f.bones.push_back(&bone.transform());
        RagdollBone b;
        b.bone = &bone.transform();
        b.parent = limb.parent;
        b.axis = limb.axis;
        b.length = limb.length;
        b.radius = limb.radius;
        f.ragdoll->bones.push_back(b);
    }
    return f;
}

TEST(Ragdoll, KinematicBonesCarryTheirBodiesThenFallAndRestInOnePiece) {
    PhysicsScene s;
    s.Floor();
    Figure f = MakeFigure(s);
    s.Frame();
    ASSERT_TRUE(f.ragdoll->built());
    ASSERT_GE(f.ragdoll->bones.size(), 11u);
    // Kinematic: the bodies go where animation puts the bones.
    f.bones[0]->SetPosition({3, 1.05f, 0});
    RaycastHit hit;
    // The figure has been moved but not stepped, so this cast already has to find the head's
    // collider above x = 3.
    ASSERT_TRUE(s.physics.Raycast({3, 3, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.collider->transform(), f.bones[2]) << "the head is on top";
    s.Step(1);
    EXPECT_NEAR(f.bones[0]->position().x, 3, 1e-5f);
    EXPECT_NEAR(f.bones[0]->position().y, 1.05f, 1e-5f) << "kinematic bones do not fall";

    f.ragdoll->SetDynamic(true);
    // A push on the hips alone tips the figure over, so it does not merely sink straight down.
    f.bones[0]->object().Get<RigidBody>()->AddForce({0, 0, 30}, ForceMode::Impulse);
    s.Step(6);
    EXPECT_LT(f.bones[0]->position().y, 0.4f) << "it fell";
    for (size_t i = 0; i < f.bones.size(); ++i) {
        SCOPED_TRACE(kLimbs[i].name);
        RigidBody* body = f.ragdoll->body(int(i));
        EXPECT_LT(Length(body->velocity()), 0.01f) << "at rest";
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_GT(f.bones[i]->position().y, -0.01f) << "above the ground";
        if (kLimbs[i].parent >= 0) {
            Transform* parent = f.bones[kLimbs[i].parent];
            // Where the parent now holds the joint: the table's offset carried through the
            // parent's present pose. The bone's own origin must still lie within 3 cm of it.
            Vec3 joint = parent->TransformPoint(kLimbs[i].offset);
            EXPECT_LT(Distance(f.bones[i]->position(), joint), 0.03f) << "still joined";
        }
    }
    // Kinematic again, the bones are the animation's once more.
    f.ragdoll->SetDynamic(false);
    // If the bodies were still dynamic, the hips would drop during the following half second
    // instead of holding this height.
    f.bones[0]->SetPosition({0, 1.05f, 0});
    s.Step(0.5);
    EXPECT_NEAR(f.bones[0]->position().y, 1.05f, 1e-5f);
}

}  // namespace
}  // namespace eng
