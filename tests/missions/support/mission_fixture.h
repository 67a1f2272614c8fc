#pragma once
// A small mission world: a HUD, a timer, a stand-in hero registered as the current player, and missions of
// steps whose objectives the test completes by hand.

#include <memory>
#include <string>
#include <vector>

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "core/damage/damagable.h"
#include "core/ui/hp_bar.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_text.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/objectives/mission_objective.h"
#include "missions/objectives/mission_timer_manager_zorv.h"
#include "missions/points/mission_points.h"
#include "missions/session/game_manager_zorv.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "missions/session/mission_holders.h"
#include "missions/session/mission_result_panel.h"
#include "support/scene_fixture.h"

namespace missions_test {

/// Counts the calls the controller makes; completes when told, or at once when started if asked to.
struct TestObjective : OpenWorldZorv::MissionObjective {
    int starts = 0, inits = 0, resets = 0;
    // Covers a step that is finished the moment it starts, so the controller learns of the
    // completion while its own call to StartObjective is still running.
    bool completeOnStart = false;
    // The order matters: the count rises first, so whoever reacts to the completion sees it, and
    // the flag is cleared before completing, since clearing it afterwards would undo the
    // completion.
    void StartObjective() override {
        ++starts;
        SetIsCompleted(false);
        if (completeOnStart) CompleteObjective();
    }
    // Left empty so that passing frames cannot complete a step; only the test or `completeOnStart`
    // does.
    void UpdateObjective() override {}
    void InitializeObjective() override {
        ++inits;
        SetIsCompleted(false);
    }
    // Counted apart from InitializeObjective, although both clear the flag, so a test can tell
    // which of the two the controller called.
    void ResetObjectives() override {
        ++resets;
        SetIsCompleted(false);
    }
};

struct StandInPlayer : eng::Component, ICurrentPlayer {
    eng::Ref<eng::Object> hero;
    eng::Ref<eng::Object> vehicle;  ///< While set, the hero drives it.
    // Registration follows the component's life: it is withdrawn on destruction, so the port is
    // not left pointing at a dead component.
    void OnCreate() override { Port<ICurrentPlayer>::Register(*this); }
    void OnDestroy() override { Port<ICurrentPlayer>::Unregister(*this); }
    // Returns the vehicle while one is set and the hero otherwise, whereas CurrentSuperHero
    // returns the hero in both cases. Code that needs the person and not the car can thus be told
    // apart in a test.
    eng::Object* CurrentPlayer() override { return vehicle ? vehicle.Get() : hero.Get(); }
    eng::Object* CurrentSuperHero() override { return hero.Get(); }
    // Ignores the request; tests assign `hero` or `vehicle` directly.
    void SetCurrentPlayer(eng::Object*) override {}
};

struct MissionWorld {
    eng::test::SceneFixture s;
    OpenWorldZorv::GameUiManagerZorv* hud = nullptr;
    OpenWorldZorv::MissionTimerManagerZorv* timer = nullptr;
    OpenWorldZorv::MissionResultPanel* result = nullptr;
    eng::UiText* timerText = nullptr;
    eng::Object* hero = nullptr;
    StandInPlayer* players = nullptr;

    MissionWorld() {
        s.world.AddModule(std::make_unique<eng::Tweens>(s.world));
        hero = &s.Create("Hero");
        // Must come before the health bar is built, which looks this component up on the hero.
        hero->Add<QM_Core::Damagable>();
        players = &s.Create("Players").Add<StandInPlayer>();
        players->hero = hero;
        eng::Object& ui = s.Create("Hud");
        eng::Object& resultObject = s.Create("Result", &ui);
        result = &resultObject.Add<OpenWorldZorv::MissionResultPanel>();
        resultObject.SetActive(false);
        eng::Object& timerObject = s.Create("Timer", &ui);
        timerText = &s.Create("Text", &timerObject).Add<eng::UiText>();
        timer = &timerObject.Add<OpenWorldZorv::MissionTimerManagerZorv>();
        timer->timerText = timerText;
        hud = &ui.Add<OpenWorldZorv::GameUiManagerZorv>();
        hud->ResultPanel = result;
        hud->CashText = &s.Create("Cash", &ui).Add<eng::UiText>();
        hud->ObjectiveText = &s.Create("Objective", &ui).Add<eng::UiText>();
        auto& bar = s.Create("HealthBar", &ui).Add<QM_ThirdPerson::HPBar>();
        bar.lookAtCamera = false;
        bar.SetDamagable(hero->Get<QM_Core::Damagable>());
        hud->HealthBar = &bar;
        // The list holds the addresses of four HUD fields, so assigning through `panel` fills the
        // HUD itself. Each gets its own hidden object, and one found active later was opened by
        // the code under test.
        for (auto* panel : {&hud->LowHealthPanel, &hud->PlayerDiedPanel, &hud->PausePanel, &hud->InfoPanel}) {
            *panel = &s.Create("Panel", &ui);
            (*panel)->SetActive(false);
        }
        // Written before the first frame, so the HUD already finds the value when it starts.
        s.world.prefs().SetInt(OpenWorldZorv::GameUiManagerZorv::kInfoPanelKey, 1);
        s.Frame();
    }

    /// A mission of `steps` test objectives under an inactive controller object.
    OpenWorldZorv::MissionControllerZorv& Mission(std::vector<TestObjective*>& objectives, int steps,
                                                  std::string name = "Mission", eng::Object* parent = nullptr) {
        // The host is inactive while the steps are added, so the mission is complete before
        // anything activates it.
        eng::Object& host = s.CreateInactive(name, parent);
        auto& controller = host.Add<OpenWorldZorv::MissionControllerZorv>();
        // Sized in full first, so the loop can fill entries by index. `steps` must not be
        // negative, because the cast would turn it into a huge size; 0 gives a mission without
        // objectives.
        controller.missionObjectives.resize(size_t(steps));
        for (int i = 0; i < steps; ++i) {
            auto& objective = s.Create(name + "Step" + std::to_string(i), &host).Add<TestObjective>();
            // Appends without clearing. If two missions of 2 steps share one vector, the second
            // mission's first step is `objectives[2]`.
            objectives.push_back(&objective);
            controller.missionObjectives[size_t(i)].objective = &objective;
        }
        return controller;
    }

    /// A selected-able fight point owning that mission.
    OpenWorldZorv::FightMissionPoint& Point(std::string name, std::vector<TestObjective*>& objectives, int steps) {
        // The names build on each other: a point "A" gets "AMarker" and "AMission", whose first
        // step is "AMissionStep0". The point is active while its mission below it stays inactive.
        eng::Object& host = s.Create(name);
        auto& point = host.Add<OpenWorldZorv::FightMissionPoint>();
        point.CheckPoint = &s.Create(name + "Marker", &host);
        point.missionController = &Mission(objectives, steps, name + "Mission", &host);
        return point;
    }
};

}  // namespace missions_test
