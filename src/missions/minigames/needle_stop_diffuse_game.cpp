/*
 * Runs a game of spinning needles, each to be stopped inside a range of angles. StartGame resets
 * and shuffles the slots, wires their buttons and gives each needle a random speed and angle;
 * OnUpdate turns those not yet stopped. A press freezes its slot and starts a fill, and the result
 * counts only when that fill completes. All slots filled well report a success after a delay,
 * while one bad fill reports a failure. gameActive drops at the first final result, which keeps
 * later fills from reporting a second.
 */
#include "missions/minigames/needle_stop_diffuse_game.h"

#include <cmath>
#include <utility>

#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<NeedleStopDiffuseGame> registration("NeedleStopDiffuseGame");

/// 0..360
float Wrapped(float degrees) {
    // fmod keeps the sign of its input, so negative angles need the extra turn: -30 becomes 330,
    // and 725 becomes 5.
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}
}  // namespace

void SlotData::Describe(eng::Fields& f) {
    f("rotator", rotator);
    f("filler", filler);
    f("stopButton", stopButton);
    f("completed", completed);
    f("angle", angle, {.unit = "deg"});
    f("speed", speed, {.unit = "deg/s"});
}

void NeedleStopDiffuseGame::Describe(eng::Fields& f) {
    f("slots", slots);
    f("StopSound", StopSound);
    f("buttonsParent", buttonsParent);
    f("timerText", timerText);
    f("minSpeed", minSpeed, {.unit = "deg/s", .min = 0});
    f("maxSpeed", maxSpeed, {.unit = "deg/s", .min = 0});
    f("correctMin", correctMin, {.unit = "deg"});
    f("correctMax", correctMax, {.unit = "deg"});
    f("fillDuration", fillDuration, {.unit = "s", .min = 0});
    f("gameActive", gameActive);
    f("doneCount", doneCount);
    f.Method("StartGame", &NeedleStopDiffuseGame::StartGame);
    f.Method("OnStopPressed", &NeedleStopDiffuseGame::OnStopPressed);
}

void NeedleStopDiffuseGame::StartGame() {
    doneCount = 0;
    gameActive = true;
    ResetSlots();
    // The shuffle must come before the buttons are wired, since each handler keeps a slot's index.
    // Shuffled afterwards, a button would stop some other slot's needle.
    ShuffleSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        eng::UiButton* button = slots[i].stopButton.Get();
        if (!button) continue;
        button->OnClick.Clear();
        button->OnClick.bindings.clear();
        button->OnClick.Add([this, i] { OnStopPressed(int(i)); }, this);
        button->interactable = false;
    }
    eng::Random& random = world().random();
    for (SlotData& slot : slots) {
        slot.speed = random.Range(minSpeed, maxSpeed);
        // Random starting angles along with random speeds keep the needles from passing the target
        // in step.
        slot.angle = random.Range(0.0f, 360.0f);
        if (slot.stopButton) slot.stopButton->interactable = true;
    }
}

void NeedleStopDiffuseGame::ResetSlots() {
    auto* tweens = world().module<eng::Tweens>();
    for (SlotData& slot : slots) {
        slot.completed = false;
        slot.angle = 0;
        if (slot.rotator) slot.rotator->rotation = 0;
        if (eng::UiImage* filler = slot.filler.Get()) {
            // A fill still running belongs to the game that was left.
            if (tweens) tweens->KillAll(*filler);
            filler->fillAmount = 0;
        }
    }
}

void NeedleStopDiffuseGame::ShuffleSlots() {
    eng::Random& random = world().random();
    // Walks from the back and swaps each slot with one at or before it, itself included, so a slot
    // may also stay where it is. Whole slots move, so a needle keeps its own button and filler.
    for (int i = int(slots.size()) - 1; i >= 1; --i)
        std::swap(slots[size_t(i)], slots[size_t(random.Range(0, i + 1))]);
    eng::Transform* parent = buttonsParent.Get();
    if (!parent) return;
    // Taking each button out and putting it back in the slots' order lays the row out anew.
    for (SlotData& slot : slots) {
        eng::Object* button = slot.stopButton ? &slot.stopButton->object() : nullptr;
        // Only direct children of the row are moved; a button placed elsewhere keeps its parent.
        if (!button || button->parent() != &parent->object()) continue;
        button->SetParent(nullptr, false);
        button->SetParent(&parent->object(), false);
    }
}

void NeedleStopDiffuseGame::OnUpdate() {
    // The clock is written before the gameActive check, so it keeps running while a finished game
    // waits to report.
    ShowMissionTime(timerText.Get());
    if (!gameActive) return;
    const float dt = world().time().deltaTime;
    for (SlotData& slot : slots) {
        if (slot.completed) continue;
        slot.angle += slot.speed * dt;
        // One subtraction is enough as long as a needle turns less than a full circle in a frame.
        if (slot.angle >= 360) slot.angle -= 360;
        if (slot.rotator) slot.rotator->rotation = slot.angle;
    }
}

void NeedleStopDiffuseGame::OnStopPressed(int index) {
    if (!gameActive || index < 0 || index >= int(slots.size())) return;
    SlotData& slot = slots[size_t(index)];
    if (slot.completed) return;
    if (slot.stopButton) slot.stopButton->interactable = false;
    // Marked at the press, not after the fill: OnUpdate then leaves the needle alone, and a second
    // press on the slot is ignored.
    slot.completed = true;
    // The angle drawn on screen is what gets judged; the slot's own angle stands in when there is
    // no rotator.
    float z = slot.rotator ? Wrapped(slot.rotator->rotation) : Wrapped(slot.angle);
    PlayWireCutSound();
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->PlaySound(StopSound, transform().position(), false);
    // Angles past 180 become negative so that the range can span zero. With limits of -15 and 15,
    // a needle at 350 reads as -10 and passes.
    if (z > 180) z -= 360;
    auto* tweens = world().module<eng::Tweens>();
    eng::UiImage* filler = slot.filler.Get();
    if (z >= correctMin && z <= correctMax) {
        if (slot.rotator) slot.rotator->rotation = 0;
        // Without an image or the tween module there is no completion to wait for, so the result
        // is counted at once.
        if (filler && tweens)
            tweens->Fill(*filler, 1, fillDuration)
                .SetEase(eng::Ease::OutCubic)
                .OnComplete(this, &NeedleStopDiffuseGame::OnGoodFill);
        else
            OnGoodFill();
        return;
    }
    if (filler) filler->color = eng::Color{1, 0, 0, 1};
    if (filler && tweens)
        tweens->Fill(*filler, 1, kFailureFill).OnComplete(this, &NeedleStopDiffuseGame::OnBadFill);
    else
        OnBadFill();
}

void NeedleStopDiffuseGame::OnGoodFill() {
    ++doneCount;
    // With four slots the fourth good fill wins. A badly stopped slot never adds to the count, so
    // a game containing one can't reach the total.
    if (doneCount < int(slots.size()) || !gameActive) return;
    gameActive = false;
    StartRoutine(ReportAfter(kSuccessDelay, true));
}

void NeedleStopDiffuseGame::OnBadFill() {
    // If two needles were stopped badly, only the first fill to finish reports; the second finds
    // the game inactive.
    if (!gameActive) return;
    gameActive = false;
    for (SlotData& slot : slots)
        if (slot.stopButton) slot.stopButton->interactable = false;
    StartRoutine(ReportAfter(kFailureDelay, false));
}

void NeedleStopDiffuseGame::OnDisable() {
    // The flag drops before the slots are reset, so a fill that still completes can't end the game
    // that was just hidden.
    gameActive = false;
    doneCount = 0;
    ResetSlots();
}

}  // namespace OpenWorldZorv
