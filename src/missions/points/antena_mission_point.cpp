/*
 * Puts a HUD button between the hero's arrival and the mission's start, then plays a filling bar
 * and a counting sign. Selecting looks the button up; entering the trigger binds the base start
 * method to it and shows it; leaving, starting or deselecting unbinds and hides it. Starting
 * launches a tween for the bar and a routine for the dots, which run until the bar is full or the
 * point is deselected. The bar is display only: its end changes the sign and does not complete the
 * mission.
 */
#include "missions/points/antena_mission_point.h"

#include <string>

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/render/world_text.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "services/ui/sprite_filler.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<AntenaMissionPoint> registration("AntenaMissionPoint");

void ClearListeners(eng::UiButton& button) {
    button.OnClick.Clear();
    button.OnClick.bindings.clear();
}
}  // namespace

void AntenaMissionPoint::Describe(eng::Fields& f) {
    DescribeBase(f);
    f("ActivationTime", ActivationTime, {.unit = "s", .min = 0});
    f("filler", filler);
    f("ActiveObject", ActiveObject);
    f("De_ActiveObject", De_ActiveObject);
    f("ProcessingText", ProcessingText);
}

void AntenaMissionPoint::ClearButton() {
    if (ActivateAntenaBtn) ClearListeners(*ActivateAntenaBtn);
}

void AntenaMissionPoint::OnSelected() {
    if (filler) filler->ResetFill();
    auto* hud = GameUiManagerZorv::instance();
    // Without a HUD the reference is null, and entering the trigger then offers nothing.
    ActivateAntenaBtn = hud ? hud->ActivateAntenaBtn.Get() : nullptr;
    ClearButton();
}

void AntenaMissionPoint::OnPlayerEnterTrigger() {
    eng::UiButton* button = ActivateAntenaBtn.Get();
    if (!button) return;
    // Cleared before adding, so walking in twice still leaves one start for a click.
    ClearListeners(*button);
    button->OnClick.Add(static_cast<BaseMissionPoint*>(this), &BaseMissionPoint::OnStartMission);
    button->object().SetActive(true);
}

void AntenaMissionPoint::OnTriggerExit(eng::Collider& other) {
    if (!IsPlayer(other) || !ActivateAntenaBtn) return;
    ClearButton();
    ActivateAntenaBtn->object().SetActive(false);
}

void AntenaMissionPoint::OnStarted() {
    if (ActivateAntenaBtn) {
        ClearButton();
        ActivateAntenaBtn->object().SetActive(false);
    }
    if (ActiveObject) ActiveObject->SetActive(false);
    if (De_ActiveObject) De_ActiveObject->SetActive(true);
    // A counter still running is stopped first: overwriting its handle would leave two routines
    // writing to the sign.
    StopDots();
    if (ProcessingText) dotTween = StartRoutine(Dots());
    if (filler)
        fillTween = filler->DoFill(1, ActivationTime, [self = eng::Ref<AntenaMissionPoint>(this)] {
            if (self) self->OnFilled();
        });
}

void AntenaMissionPoint::OnFilled() {
    StopDots();
    if (ProcessingText) ProcessingText->text = "Activated!";
}

eng::Routine AntenaMissionPoint::Dots() {
    int counter = 0;
    while (true) {
        co_await eng::RealSeconds(kDotSeconds);
        // Counts 1, 2, 3, 0 and round again, so the sign shows one to three dots and then none, a
        // cycle of 2 s at 0.5 s a step.
        counter = (counter + 1) % 4;
        if (ProcessingText) ProcessingText->text = "Processing" + std::string(size_t(counter), '.');
    }
}

void AntenaMissionPoint::StopDots() {
    if (dotTween) StopRoutine(dotTween);
    dotTween = {};
}

void AntenaMissionPoint::OnDeSelected() {
    // Switching the trigger off reports no exit: a button offered to the hero standing here goes with the point.
    ClearButton();
    if (ActivateAntenaBtn) ActivateAntenaBtn->object().SetActive(false);
    // Killed before the bar and the sign are reset below, or the tween could go on filling the bar
    // and later write its finished text. The handle may be empty here, as the base class deselects
    // the point on start.
    fillTween.Kill();
    fillTween = {};
    StopDots();
    if (ActiveObject) ActiveObject->SetActive(true);
    if (De_ActiveObject) De_ActiveObject->SetActive(false);
    if (filler) filler->ResetFill();
    if (ProcessingText) ProcessingText->text = "Processing";
}

}  // namespace OpenWorldZorv
