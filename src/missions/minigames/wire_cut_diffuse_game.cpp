/*
 * Runs the rounds on two flags: gameActive spans the whole game, roundOpen_ just the time in which
 * a cut counts. StartGame leads to StartRound, which places the zone and starts a looping tween on
 * the scissors; OnCutPressed kills the tween and judges the position it left. A good cut waits in
 * NextRoundAfter for the next StartRound, while a miss or the last good cut goes to ReportAfter.
 * OnDisable puts the display back to an unplayed state.
 */
#include "missions/minigames/wire_cut_diffuse_game.h"

#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<WireCutDiffuseGame> registration("WireCutDiffuseGame");
}

void WireCutDiffuseGame::Describe(eng::Fields& f) {
    f("wireBar", wireBar);
    f("greenZone", greenZone);
    f("scissor", scissor);
    f("scissorSpeed", scissorSpeed, {.unit = "s", .min = 0.01});
    f("scissorEase", scissorEase);
    f("greenZoneWidth", greenZoneWidth, {.min = 0});
    f("nextRoundDelay", nextRoundDelay, {.unit = "s", .min = 0});
    f("checkboxes", checkboxes);
    f("tickSprite", tickSprite);
    f("crossSprite", crossSprite);
    f("emptySprite", emptySprite);
    f("cutButton", cutButton);
    f("timerText", timerText);
    f("TotalRound", TotalRound, {.min = 1});
    f("currentRound", currentRound);
    f("gameActive", gameActive);
    f("scissorOverZone", scissorOverZone);
    f.Method("StartGame", &WireCutDiffuseGame::StartGame);
    f.Method("OnCutPressed", &WireCutDiffuseGame::OnCutPressed);
}

void WireCutDiffuseGame::StartGame() {
    currentRound = 0;
    gameActive = true;
    if (eng::UiButton* button = cutButton.Get()) {
        // A replay would otherwise stack another OnCutPressed on the button, so the handlers and
        // the bindings list are emptied first.
        button->OnClick.Clear();
        button->OnClick.bindings.clear();
        button->OnClick.Add(this, &WireCutDiffuseGame::OnCutPressed);
    }
    StartRound();
}

void WireCutDiffuseGame::StopGame() {
    gameActive = false;
    scissorTween.Kill();
}

// Falls back to the set size.x until the bar has been laid out, and gives 0 without a bar, which
// leaves the scissors standing at the centre.
float WireCutDiffuseGame::HalfBar() const {
    eng::UiRect* bar = wireBar.Get();
    if (!bar) return 0;
    return (bar->laidOut() ? bar->rectSize().x : bar->size.x) / 2;
}

void WireCutDiffuseGame::StartRound() {
    const float half = HalfBar();
    if (eng::UiRect* zone = greenZone.Get()) {
        // With a bar 800 wide and a zone of 80, low is 40 - 400 + 114 = -246 and high is 246, so
        // the zone's edges stay at least 114 from either end.
        const float low = greenZoneWidth / 2 - half + kZoneMargin;
        const float high = half - greenZoneWidth / 2 - kZoneMargin;
        zone->anchoredPosition.x = world().random().Range(low, high);
        zone->size.x = greenZoneWidth;
    }
    scissorTween.Kill();
    eng::UiRect* blade = scissor.Get();
    auto* tweens = world().module<eng::Tweens>();
    if (blade) blade->anchoredPosition.x = -half;
    if (blade && tweens) {
        // One pass takes scissorSpeed seconds and the yoyo runs the next one backwards, without
        // end, so the tween must be killed to stop the blade.
        scissorTween = tweens->Value(
            -half, half, scissorSpeed, [blade](float x) { blade->anchoredPosition.x = x; }, blade);
        scissorTween.SetEase(scissorEase).SetLoops(-1, eng::LoopMode::Yoyo);
    }
    roundOpen_ = true;
}

// Both edges count: a zone centred at 100 and 80 wide takes 60 to 140.
bool WireCutDiffuseGame::InZone(float x) const {
    if (!greenZone) return false;
    const float c = greenZone->anchoredPosition.x;
    return x >= c - greenZoneWidth / 2 && x <= c + greenZoneWidth / 2;
}

void WireCutDiffuseGame::OnUpdate() {
    scissorOverZone = gameActive && roundOpen_ && scissor && InZone(scissor->anchoredPosition.x);
    if (gameActive) ShowMissionTime(timerText.Get());
}

void WireCutDiffuseGame::OnCutPressed() {
    // Between a cut and the next round the stopped scissors still sit where they were: a second press there
    // is no second cut.
    if (!gameActive || !roundOpen_) return;
    roundOpen_ = false;
    const float x = scissor ? scissor->anchoredPosition.x : 0;
    const bool good = InZone(x);
    scissorTween.Kill();
    PlayWireCutSound();
    if (!good) {
        Mark(currentRound, crossSprite);
        gameActive = false;
        StartRoutine(ReportAfter(nextRoundDelay, false));
        return;
    }
    Mark(currentRound, tickSprite);
    ++currentRound;
    if (currentRound >= TotalRound) {
        gameActive = false;
        StartRoutine(ReportAfter(nextRoundDelay, true));
        return;
    }
    StartRoutine(NextRoundAfter());
}

eng::Routine WireCutDiffuseGame::NextRoundAfter() {
    co_await eng::RealSeconds(nextRoundDelay);
    // The game may have been stopped during the wait, and a new round must not set the scissors
    // moving then.
    if (gameActive) StartRound();
}

// A round without a checkbox is skipped, so TotalRound may exceed the number of boxes.
void WireCutDiffuseGame::Mark(int round, const DiffuseSprite& sprite) {
    if (round < 0 || round >= int(checkboxes.size())) return;
    if (eng::UiImage* box = checkboxes[size_t(round)].Get()) sprite.ApplyTo(*box);
}

void WireCutDiffuseGame::OnDisable() {
    gameActive = false;
    roundOpen_ = false;
    scissorOverZone = false;
    scissorTween.Kill();
    currentRound = 0;
    for (auto& box : checkboxes)
        if (box) emptySprite.ApplyTo(*box);
    if (scissor) scissor->anchoredPosition.x = -HalfBar();
}

}  // namespace OpenWorldZorv
