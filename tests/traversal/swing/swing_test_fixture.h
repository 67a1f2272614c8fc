#pragma once
// The hero with his swing, under a camera that looks along +z, and an anchor slab 20 m over the floor that keeps
// over him as the game's pivot does.

#include "common/ports/gameplay_hud.h"
#include "common/ports/port.h"
#include "core/player/hero_fixture.h"
#include "core/sensing/swing_ledge.h"
#include "engine/render/camera.h"
#include "traversal/swing/swing_controller.h"
#include "traversal/swing/swing_rope.h"
#include "world/props/web_pivot_collider.h"

namespace QM_SwingSystem::test {

class SwingFixture : public QM_ThirdPerson::test::HeroFixture {
public:
    static constexpr int kPivotLayer = 2;

    explicit SwingFixture(bool withPivot = true) {
        camera = &s.Create("Camera");
        camera->transform().SetPosition({0, 3, -6});
        camera->Add<eng::Camera>();
        if (withPivot) {
            pivot = &s.Create("Pivot");
            pivot->SetLayer(kPivotLayer);
            pivot->transform().SetPosition({0, 20, 0});
            pivot->Add<eng::BoxCollider>().size = {16, 0.3f, 16};
            pivot->Add<SwingLedge>();
        }
        for (int layer = 0; layer < 32; ++layer)
            s.world.module<eng::Physics>()->SetLayerCollision(kPivotLayer, layer, false);
        MakeHero({0, 0, 0}, [this](QM_ThirdPerson::LocomotionController&) {
            swing = &hero->Add<SwingController>();
            swing->enableSwing = true;
            swing->ropeLength = 40;
            swing->SwingStartForce = 25;
            hub->managedScripts.emplace_back(*swing);
            scanner->SetSwingLedgeLayer(1u << kPivotLayer);
            hub->cameraObject.Reset(camera);
        });
        if (pivot) pivot->Add<OpenWorldZorv::WebPivotCollider>().swingController.Reset(swing);
    }

    /// Jumps, and throws the hook a little after take-off.
    void JumpAndHook() {
        Tap(eng::Key::Space);
        StepUntil([this] { return hub->IsInAir; }, 1);
        s.Step(0.15);
        Tap(eng::Key::F);
    }
    bool Swinging() const { return hub->CurrentSystemState == QM_Core::SystemState::Swing; }
    /// Degrees between straight down and the hero as seen from the anchor.
    float RopeAngle() const { return eng::Angle(eng::Vec3(0, -1, 0), Position() - swing->pivotPoint); }

    eng::Object* camera = nullptr;
    eng::Object* pivot = nullptr;
    SwingController* swing = nullptr;
};

}  // namespace QM_SwingSystem::test
