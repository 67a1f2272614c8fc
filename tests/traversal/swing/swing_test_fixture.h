#pragma once
// The hero with his swing, under a camera that looks along +z, and an anchor slab 20 m over the floor that keeps
// over him as the game's pivot does. Either the hook is worn and the rope at hand from the start, or, as in the
// game, the hook is carried in the item list and each swing takes it out.

#include "common/ports/gameplay_hud.h"
#include "common/ports/port.h"
#include "core/animation/anim_graph.h"
#include "core/items/bone_mapper.h"
#include "core/items/equippable_item_holder.h"
#include "core/items/item_equipper.h"
#include "core/player/hero_fixture.h"
#include "core/sensing/swing_ledge.h"
#include "engine/render/camera.h"
#include "traversal/swing/swing_controller.h"
#include "traversal/swing/swing_hook_item.h"
#include "traversal/swing/swing_rope.h"
#include "world/props/web_pivot_collider.h"

namespace QM_SwingSystem::test {

class SwingFixture : public QM_ThirdPerson::test::HeroFixture {
public:
    static constexpr int kPivotLayer = 2;

    explicit SwingFixture(bool withPivot = true, bool carryHook = false) {
        if (carryHook)  // The equipper makes the hook in the hand from the content of the world's library.
            s.world.AddModule(std::make_unique<eng::ContentLibrary>(
                s.world, eng::ContentLibrary::FindContentFolder(std::filesystem::current_path())));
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
        MakeHero({0, 0, 0}, [this, carryHook](QM_ThirdPerson::LocomotionController&) {
            if (carryHook) {
                hero->Add<QM_Core::AnimGraph>();
                hero->Add<QM_Core::BoneMapper>();
                for (const char* hand : {"RightHand", "LeftHand"})
                    s.Create("Holder", FindBelow(*hero, hand)).Add<QM_ThirdPerson::EquippableItemHolder>();
                equipper = &hero->Add<QM_ThirdPerson::ItemEquipper>();
                equipper->ChangeAbleItems.push_back(library.Load<SwingHookItem>("core/items/SwingHook"));
            }
            swing = &hero->Add<SwingController>();
            swing->swingWithoutEquip = carryHook;
            if (!carryHook) swing->enableSwing = true;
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
    static eng::Object* FindBelow(eng::Object& root, std::string_view name) {
        for (eng::Object* child : root.children()) {
            if (child->name() == name) return child;
            if (eng::Object* found = FindBelow(*child, name)) return found;
        }
        return nullptr;
    }
    bool Swinging() const { return hub->CurrentSystemState == QM_Core::SystemState::Swing; }
    /// Degrees between straight down and the hero as seen from the anchor.
    float RopeAngle() const { return eng::Angle(eng::Vec3(0, -1, 0), Position() - swing->pivotPoint); }

    eng::Object* camera = nullptr;
    eng::Object* pivot = nullptr;
    SwingController* swing = nullptr;
    QM_ThirdPerson::ItemEquipper* equipper = nullptr;
};

}  // namespace QM_SwingSystem::test
