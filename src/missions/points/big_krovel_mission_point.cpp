/*
 * Replaces the plain start of a mission point with a gated and faded entry. The first entry,
 * remembered in the prefs, goes straight to the start; later ones go through a UI button and,
 * where the ad service exists, an ad whose callback starts the mission. The start turns away a
 * player who is not the hero on foot, and otherwise leaves the entry itself to a callback of the
 * fade, or makes it directly when there is no fade screen.
 */
#include "missions/points/big_krovel_mission_point.h"

#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/session/arena_mission_ui_manager.h"
#include "missions/session/game_manager_zorv.h"
#include "services/ads/ads_manager.h"
#include "services/ui/fade_screen_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<BigKrovelMissionPoint> registration("BigKrovelMissionPoint");

void ClearListeners(eng::UiButton& button) {
    button.OnClick.Clear();
    button.OnClick.bindings.clear();
}
}  // namespace

void BigKrovelMissionPoint::Describe(eng::Fields& f) {
    DescribeBase(f);
    f("fadeInTime", fadeInTime, {.unit = "s", .min = 0});
    f("fadeOutTime", fadeOutTime, {.unit = "s", .min = 0});
    f.Method("WatchVideoToEnterArena", &BigKrovelMissionPoint::WatchVideoToEnterArena);
    f.Method("HidePlayer", &BigKrovelMissionPoint::HidePlayer);
}

// Looked up on each use instead of being stored, so no pointer can go stale. The result is null
// while the arena UI is absent, and callers must check it.
eng::UiButton* BigKrovelMissionPoint::EnterButton() const {
    auto* ui = ArenaMissionUiManager::instance();
    return ui ? ui->EnterArenaBtn.Get() : nullptr;
}

void BigKrovelMissionPoint::OnPlayerEnterTrigger() {
    eng::Prefs& prefs = world().prefs();
    // A missing key reads as 0 and means a first entry, which stores 1 and skips the button.
    if (prefs.GetInt(kFirstTimeKey, 0) == 0) {
        prefs.SetInt(kFirstTimeKey, 1);
        OnStartMission();
        return;
    }
    eng::UiButton* button = EnterButton();
    if (!button) return;
    // Cleared first, so repeated visits leave one listener and a click asks for one ad.
    ClearListeners(*button);
    button->OnClick.Add(this, &BigKrovelMissionPoint::WatchVideoToEnterArena);
    button->object().SetActive(true);
}

void BigKrovelMissionPoint::OnTriggerExit(eng::Collider& other) {
    if (IsPlayer(other)) HideEnterButton();
}

void BigKrovelMissionPoint::OnDeSelected() {
    // Switching the trigger off reports no exit: an offer made to the hero standing here goes with the point.
    HideEnterButton();
}

void BigKrovelMissionPoint::HideEnterButton() {
    if (eng::UiButton* button = EnterButton()) {
        ClearListeners(*button);
        button->object().SetActive(false);
    }
}

void BigKrovelMissionPoint::WatchVideoToEnterArena() {
    // Without the ad service the gate stays usable: the click starts the mission directly.
    if (!Ads_Manager::instance) {
        OnStartMission();
        return;
    }
    // The point may be gone by the time the ad reports back, hence the checked reference. The
    // callback goes through OnStartMission, so the on-foot test is made after the ad and not
    // before it.
    Ads_Manager::instance->ShowInterstitialAd([self = eng::Ref<BigKrovelMissionPoint>(this)] {
        if (self) self->OnStartMission();
    });
}

void BigKrovelMissionPoint::OnStartMission() {
    // The arena puts the current player in it as the hero on foot; a driven vehicle would be hidden and moved in
    // his place, with no way to fight.
    auto* players = Port<ICurrentPlayer>::Get();
    // With no port registered there is nothing to compare, and the entry goes on.
    if (players && players->CurrentPlayer() != players->CurrentSuperHero()) {
        GameDebugZorv::LogWarning("[Arena] Not entered from a vehicle");
        return;
    }
    FadeScreenZorv* fade = FadeScreenZorv::Instance();
    if (!fade) {
        EnterAtFullOpacity();
        return;
    }
    // The entry is the callback between the two fade times; nothing has to follow the fade out, so
    // the last argument is null.
    fade->FadeInOut(
        fadeInTime,
        [self = eng::Ref<BigKrovelMissionPoint>(this)] {
            if (self) self->EnterAtFullOpacity();
        },
        fadeOutTime, nullptr);
}

void BigKrovelMissionPoint::EnterAtFullOpacity() {
    // Unlike the base start, this keeps the marker object active and switches only the trigger
    // off.
    if (CheckPoint) CheckPoint->SetActive(true);
    if (MissionStartTrigger) MissionStartTrigger->SetEnabled(false);
    OnMissionStart.Raise();
    // Hiding comes before the controller wakes: the arena places the current player as its hero,
    // and hiding him afterwards could take him out of the fight.
    HidePlayer();
    SetControllerActive(true);
    OnStarted();
}

void BigKrovelMissionPoint::HidePlayer() {
    auto* players = Port<ICurrentPlayer>::Get();
    if (eng::Object* player = players ? players->CurrentPlayer() : nullptr) player->SetActive(false);
}

void BigKrovelMissionPoint::OnStarted() {
    // The event is static and is raised even without a manager; the traffic and the arena flag
    // need the instance.
    GameManagerZorv::OnMissionStartEvent.Raise(missionController.Get());
    if (auto* manager = GameManagerZorv::instance()) {
        if (manager->TrafficContainer) manager->TrafficContainer->SetActive(false);
        manager->isInArena = true;
    }
}

}  // namespace OpenWorldZorv
