#pragma once
// The hero with his parkour state and climbing system, under a camera behind him, facing a wall along +z. Ledges
// are strips on the "Ledge" layer with hand-holds given as world points; the holds face away from the wall (-z)
// unless told otherwise.

#include <initializer_list>

#include "core/damage/damagable.h"
#include "core/player/hero_fixture.h"
#include "engine/render/camera.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/climbing/climb_point.h"
#include "traversal/parkour/parkour_controller.h"
#include "traversal/parkour/parkour_input_manager.h"

namespace QM_ParkourSystem::test {

class ClimbFixture : public QM_ThirdPerson::test::HeroFixture {
public:
    explicit ClimbFixture(eng::Vec3 heroAt = {0, 0, 0}) {
        camera = &s.Create("Camera");
        camera->transform().SetPosition({0, 3, -6});
        camera->Add<eng::Camera>();
        MakeHero(heroAt, [this](QM_ThirdPerson::LocomotionController&) {
            damagable = &hero->Add<QM_Core::Damagable>();
            buttons = &hero->Add<ParkourInputManager>();
            parkour = &hero->Add<ParkourController>();
            climb = &hero->Add<ClimbController>();
            hub->managedScripts.emplace_back(*parkour);
            hub->managedScripts.emplace_back(*climb);
            hub->cameraObject.Reset(camera);
        });
    }

    /// A ledge strip centred at `center` with holds at `holds`, each turned `yaw` degrees (0: facing -z).
    eng::Object& Ledge(std::string name, eng::Vec3 center, eng::Vec3 size, std::initializer_list<eng::Vec3> holds,
                       float yaw = 0) {
        eng::Object& ledge = Block(std::move(name), center, size);
        ledge.SetLayer(kLedgeLayer);
        int i = 0;
        for (eng::Vec3 at : holds) {
            eng::Object& hold = s.Create("Hold" + std::to_string(++i), &ledge);
            hold.transform().SetPose(at, eng::AngleAxis(180 + yaw, eng::kUp));
            hold.Add<ClimbPoint>();
        }
        return ledge;
    }
    ClimbPoint* HoldOf(eng::Object& ledge, int index) const {
        std::vector<ClimbPoint*> holds;
        ledge.GetAllInChildren(holds);
        return holds.at(size_t(index));
    }
    /// Hangs the hero from `point` at once, as a finished grab leaves him.
    void HangFrom(ClimbPoint* point) {
        climb->SetCurrentPoint(point);
        parkour->IsHanging = true;
        locomotion->OnStartSystem(*climb, false);
    }

    eng::Object* camera = nullptr;
    QM_Core::Damagable* damagable = nullptr;
    ParkourInputManager* buttons = nullptr;
    ParkourController* parkour = nullptr;
    ClimbController* climb = nullptr;
};

}  // namespace QM_ParkourSystem::test
