#pragma once
// A scene with physics and level ground for the vehicles built in code (the car, bike and helicopter rigs derive
// from it).

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "support/scene_fixture.h"

namespace vehicles::test {

class VehicleYard : public eng::test::SceneFixture {
public:
    eng::Physics& physics;

    VehicleYard() : physics(world.AddModule(std::make_unique<eng::Physics>())) {}

    /// Level ground of 40 m tiles on layer 0, top at y = 0, from -halfWidth to +halfWidth.
    void Ground(float halfWidth) {
        for (float x = -halfWidth; x < halfWidth; x += 40)
            for (float z = -halfWidth; z < halfWidth; z += 40) {
                eng::Object& o = Create("Ground");
                o.transform().SetPosition({x + 20, -0.5f, z + 20});
                o.Add<eng::BoxCollider>().size = {40, 1, 40};
            }
    }
};

}  // namespace vehicles::test
