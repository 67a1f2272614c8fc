/*
 * Moves a mission point between deselected, selected and started by switching its marker, its
 * start trigger and its controller's object together. Each transition sets these first and then
 * calls a hook, so a derived class acts on a point already in its new state. A point deselects
 * itself on start; once selected, the hero's entry leads through a hook to the start, which also
 * runs the time limit.
 */
#include "missions/points/base_mission_point.h"

#include "common/game_debug_zorv.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/objectives/mission_timer_manager_zorv.h"
#include "missions/objectives/player_trigger.h"
#include "missions/session/game_ui_manager_zorv.h"

namespace OpenWorldZorv {

void BaseMissionPoint::Describe(eng::Fields& f) {
    DescribeBase(f);
}

// Separate from Describe so that a derived class can register the shared fields and methods and
// then add its own.
void BaseMissionPoint::DescribeBase(eng::Fields& f) {
    f("MissionTime", MissionTime, {.unit = "s", .min = 0});
    f("MissionStartTrigger", MissionStartTrigger);
    f("missionController", missionController);
    f("CheckPoint", CheckPoint);
    f("OnMissionStart", OnMissionStart);
    f.Method("OnSelectMission", &BaseMissionPoint::OnSelectMission);
    f.Method("OnDe_SelectMission", &BaseMissionPoint::OnDe_SelectMission);
    f.Method("OnStartMission", &BaseMissionPoint::OnStartMission);
}

void BaseMissionPoint::OnStart() {
    // Brings the point to everything off, whatever state its objects were in. The deselection hook
    // can therefore run with nothing to undo.
    OnDe_SelectMission();
}

bool BaseMissionPoint::IsPlayer(eng::Collider& other) {
    return PlayerTrigger::PlayerOf(other) != nullptr;
}

void BaseMissionPoint::OnTriggerEnter(eng::Collider& other) {
    // Colliders that are not part of the hero stop here, so the hook needs no test of its own.
    if (!IsPlayer(other)) return;
    GameDebugZorv::Log("[MissionPoint] Player entered trigger: {}", object().name());
    OnPlayerEnterTrigger();
}

// The default starts at once; an override can put a button or another condition in between.
void BaseMissionPoint::OnPlayerEnterTrigger() {
    OnStartMission();
}

void BaseMissionPoint::SetControllerActive(bool active) {
    if (missionController) missionController->object().SetActive(active);
}

void BaseMissionPoint::OnSelectMission() {
    if (CheckPoint) CheckPoint->SetActive(true);
    if (MissionStartTrigger) MissionStartTrigger->SetEnabled(true);
    SetControllerActive(false);
    OnSelected();
}

void BaseMissionPoint::OnDe_SelectMission() {
    if (CheckPoint) CheckPoint->SetActive(false);
    if (MissionStartTrigger) MissionStartTrigger->SetEnabled(false);
    SetControllerActive(false);
    OnDeSelected();
}

void BaseMissionPoint::OnStartMission() {
    if (CheckPoint) CheckPoint->SetActive(false);
    // With the trigger off, the hero walking in again cannot restart the running mission.
    if (MissionStartTrigger) MissionStartTrigger->SetEnabled(false);
    // A controller left active by a mission completed earlier in the scene would not start again on activation,
    // while the timer below would still run and fail the player: begin from a stopped controller.
    SetControllerActive(false);
    SetControllerActive(true);
    MissionTimerManagerZorv::StartTimer(MissionTime, [self = eng::Ref<BaseMissionPoint>(this)] {
        if (self) self->OnTimeUp();
    });
    // Listeners run with the controller active and the timer set; the derived class's hook comes
    // after them.
    OnMissionStart.Raise();
    OnStarted();
}

void BaseMissionPoint::OnTimeUp() {
    if (auto* hud = GameUiManagerZorv::instance()) hud->MissionFailed(1);
}

}  // namespace OpenWorldZorv
