#pragma once
// A motorbike built in code the way the content builds one: a body whose rotation is frozen on a layer of its own,
// the Rotator under it with the wheelie pivot at the rear axle, the lean frame, the handlebar, both wheels (their
// parents at full extension, their meshes below), a capsule along the bike and a box above it; the ground on
// layer 0, and the bike's rays leaving its own layer out.

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/transform.h"
#include "vehicles/bike/bike_input_provider.h"
#include "vehicles/bike/tulmen_bike_controller.h"
#include "vehicles/vehicle_yard.h"

namespace vehicles::test {

class BikeScene : public VehicleYard {
public:
    static constexpr int kBikeLayer = 10;
    static constexpr float kWheelRadius = 0.32f;
    static constexpr float kHalfWheelbase = 0.72f;

    eng::Object* bike = nullptr;
    eng::RigidBody* body = nullptr;
    eng::Transform* rotator = nullptr;
    eng::Transform* wheelie = nullptr;
    eng::Transform* lean = nullptr;
    eng::Transform* handlebar = nullptr;
    eng::CapsuleCollider* capsule = nullptr;
    Tulmen_Pro::TulmenBikeController* controller = nullptr;
    Tulmen_Pro::BikeInputProvider* input = nullptr;
    eng::AudioSource* engine = nullptr;

    /// The yard's ground, 120 m each way from the middle unless asked otherwise.
    void Ground(float halfWidth = 120) { VehicleYard::Ground(halfWidth); }

    /// A wall across the way ahead, its near face at z.
    eng::Object& Wall(float z) {
        eng::Object& o = Create("Wall");
        o.transform().SetPosition({0, 2, z + 0.5f});
        o.Add<eng::BoxCollider>().size = {20, 4, 1};
        return o;
    }

    /// Templates of the skid mark ribbon and the tyre smoke the next bike copies, if any.
    std::string skidmarks, tireSmoke;

    /// The bike standing on its wheels at `at`, facing +z, its controller and input enabled with the default keys.
    void Bike(eng::Vec3 at = {0, 0, 0}) {
        bike = &CreateInactive("Motorbike");
        bike->SetLayer(kBikeLayer);
        bike->transform().SetPosition(at);
        body = &bike->Add<eng::RigidBody>();
        body->mass = 200;
        body->freezeRotation = true;
        rotator = &Part("Rotator", bike, {0, 0, 0});
        wheelie = &Part("WheelieTransform", &rotator->object(), {0, 0, -kHalfWheelbase});
        lean = &Part("LeanTransform", &wheelie->object(), {0, 0, kHalfWheelbase});
        handlebar = &Part("Handlebar", &lean->object(), {0, 1, 0.5f});
        eng::Transform& frontParent = Part("FrontWheel", &lean->object(), {0, kWheelRadius, kHalfWheelbase});
        eng::Transform& front = Part("Mesh", &frontParent.object(), {0, 0, 0});
        eng::Transform& rearParent = Part("RearWheel", &lean->object(), {0, kWheelRadius, -kHalfWheelbase});
        eng::Transform& rear = Part("Mesh", &rearParent.object(), {0, 0, 0});
        eng::Object& hull = Create("Hull", &lean->object());
        hull.SetLayer(kBikeLayer);
        capsule = &hull.Add<eng::CapsuleCollider>();
        capsule->direction = 2;
        capsule->radius = 0.25f;
        capsule->height = 1.9f;
        capsule->center = {0, 0.6f, 0};
        eng::Object& crown = Create("Crown", &lean->object());
        crown.SetLayer(kBikeLayer);
        auto& box = crown.Add<eng::BoxCollider>();
        box.center = {0, 1.1f, 0.2f};
        box.size = {0.5f, 0.3f, 0.5f};
        engine = &bike->Add<eng::AudioSource>();
        engine->loop = true;

        controller = &bike->Add<Tulmen_Pro::TulmenBikeController>();
        Tulmen_Pro::BikeReferences& r = controller->bikeReferences;
        r.Rotator.Reset(rotator);
        r.WheelieTransform.Reset(wheelie);
        r.LeanTransform.Reset(lean);
        r.FrontWheelParent.Reset(&frontParent);
        r.RearWheelParent.Reset(&rearParent);
        r.FrontWheel.Reset(&front);
        r.RearWheel.Reset(&rear);
        r.BikeSteering.Reset(handlebar);
        r.BikeRb.Reset(body);
        r.collider.Reset(capsule);
        Tulmen_Pro::BikeGeometry& g = controller->bikeGeometry;
        g.FrontWheelRadius = g.RearWheelRadius = kWheelRadius;
        g.FrontWheelWidth = g.RearWheelWidth = 0.15f;
        g.FrontWheelAngle = g.RearWheelAngle = 0;
        controller->bikeSettings.drivableLayerMask = ~(1u << kBikeLayer);
        controller->bikeAudio.engineSound.Reset(engine);
        input = &bike->Add<Tulmen_Pro::BikeInputProvider>();
        input->tulmenBikeController.Reset(controller);
        input->setDefaultInput();
        r.skidmarksPrefab = skidmarks;
        r.tireSmokePrefab = tireSmoke;
        bike->SetActive(true);
    }

    eng::Transform& Part(const char* name, eng::Object* parent, eng::Vec3 local) {
        eng::Object& o = Create(name, parent);
        o.transform().SetLocalPosition(local);
        return o.transform();
    }

    void Hold(eng::Key key, bool down) { world.input().KeyEvent(key, down); }
    float ForwardSpeed() const { return controller->localBikeVelocity.z; }
    float Heading() const { return rotator->eulerAngles().y; }
};

}  // namespace vehicles::test
