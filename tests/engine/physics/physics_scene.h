/*
 * Gives physics tests a world that already holds the physics module, plus builders that create an
 * object, pose it, attach a collider and return a reference to it. The collider builders set their
 * shape fields first and call Refresh last, and BoxBody goes through Box, so a test that later
 * changes a shape field calls Refresh again itself. Colliders made here have no body and count as
 * static until a RigidBody is added to their object or to a parent.
 */
#pragma once
// A scene with the physics module and one-line builders for the usual shapes.

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "support/scene_fixture.h"

namespace eng::test {

class PhysicsScene : public SceneFixture {
public:
    PhysicsScene() : physics(world.AddModule(std::make_unique<Physics>())) {}

    BoxCollider& Box(Vec3 position, Vec3 size, Quat rotation = Identity(), std::string name = "Box") {
        Object& o = Create(std::move(name));
        o.transform().SetPose(position, rotation);
        auto& box = o.Add<BoxCollider>();
        box.size = size;
        box.Refresh();
        return box;
    }
    SphereCollider& Sphere(Vec3 position, float radius, std::string name = "Sphere") {
        Object& o = Create(std::move(name));
        o.transform().SetPosition(position);
        auto& sphere = o.Add<SphereCollider>();
        sphere.radius = radius;
        sphere.Refresh();
        return sphere;
    }
    /// Upright unless rotated.
    CapsuleCollider& Capsule(Vec3 position, float radius, float height, Quat rotation = Identity(),
                             std::string name = "Capsule") {
        Object& o = Create(std::move(name));
        o.transform().SetPose(position, rotation);
        auto& capsule = o.Add<CapsuleCollider>();
        capsule.radius = radius;
        capsule.height = height;
        capsule.Refresh();
        return capsule;
    }
    /// A dynamic body with one box.
    RigidBody& BoxBody(Vec3 position, Vec3 size, float mass = 1, std::string name = "Body") {
        BoxCollider& box = Box(position, size, Identity(), std::move(name));
        auto& body = box.object().Add<RigidBody>();
        body.mass = mass;
        return body;
    }
    /// A floor of 20 m tiles, top at y = 0.
    void Floor(float halfWidth = 30) {
        // Loop values are a tile's low edges and Box wants its centre, hence x + 10. The default
        // 30 gives edges -30, -10 and 10 per axis, so nine tiles; 25 would give -25, -5 and 15 and
        // reach out to 35.
        for (float x = -halfWidth; x < halfWidth; x += 20)
            for (float z = -halfWidth; z < halfWidth; z += 20)
                Box({x + 10, -0.5f, z + 10}, {20, 1, 20}, Identity(), "Floor");
    }

    Physics& physics;
};

}  // namespace eng::test
