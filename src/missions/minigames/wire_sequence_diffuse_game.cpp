/*
 * Draws random permutations of the wire indices and walks one of them as the player cuts.
 * StartGame restores pictures and buttons and binds each button to its wire's index; OnWireClicked
 * compares that index with correctSequence at nextCutIndex, and HighlightHints repaints the hints
 * after a good cut. nextCutIndex is both the count of good cuts and the place of the wire due
 * next. A wrong wire or the fourth right one clears gameActive and reports after kOutcomeDelay.
 */
#include "missions/minigames/wire_sequence_diffuse_game.h"

#include <utility>

#include "common/game_debug_zorv.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<WireSequenceDiffuseGame> registration("WireSequenceDiffuseGame");

constexpr float kFaintHint = 0.3f;
constexpr float kCutHint = 0.4f;
}  // namespace

void WireData::Describe(eng::Fields& f) {
    f("hintImage", hintImage);
    f("wireImage", wireImage);
    f("wireButton", wireButton);
    f("hintSprite", hintSprite);
    f("wireSprite", wireSprite);
    f("cuttedSprite", cuttedSprite);
    f("wireId", wireId);
}

void WireSequenceDiffuseGame::Describe(eng::Fields& f) {
    f("timerText", timerText);
    f("wires", wires);
    f("nextCutIndex", nextCutIndex);
    f("gameActive", gameActive);
    f.Method("StartGame", &WireSequenceDiffuseGame::StartGame);
    f.Method("OnWireClicked", &WireSequenceDiffuseGame::OnWireClicked);
}

// Fisher-Yates from the back: place i swaps with a random place from 0 to i, itself included, so
// with an even random source each order is equally likely.
std::array<int, WireSequenceDiffuseGame::kWires> WireSequenceDiffuseGame::Shuffled() {
    std::array<int, kWires> order{0, 1, 2, 3};
    eng::Random& random = world().random();
    for (int i = kWires - 1; i >= 1; --i)
        std::swap(order[size_t(i)], order[size_t(random.Range(0, i + 1))]);
    return order;
}

void WireSequenceDiffuseGame::StartGame() {
    if (int(wires.size()) < kWires) {
        GameDebugZorv::LogError("[WireSequenceDiffuseGame] Four wires are needed.");
        return;
    }
    gameActive = true;
    nextCutIndex = 0;
    correctSequence = Shuffled();
    // Sets just the order in which the loops below visit the wires; being a permutation, it
    // reaches each of the four once.
    wireOrder = Shuffled();
    for (int i = 0; i < kWires; ++i) {
        WireData& hinted = wires[size_t(correctSequence[size_t(i)])];
        if (hinted.hintImage) hinted.hintSprite.ApplyTo(*hinted.hintImage, eng::Color{1, 1, 1, kFaintHint});
        WireData& wire = wires[size_t(wireOrder[size_t(i)])];
        if (wire.wireImage) wire.wireSprite.ApplyTo(*wire.wireImage);
        if (wire.wireButton) wire.wireButton->SetEnabled(true);
    }
    HighlightHints();
    for (int i = 0; i < kWires; ++i) {
        const int k = wireOrder[size_t(i)];
        eng::UiButton* button = wires[size_t(k)].wireButton.Get();
        if (!button) continue;
        button->OnClick.Clear();
        button->OnClick.bindings.clear();
        button->OnClick.Add([this, k] { OnWireClicked(k); }, this);
        button->interactable = true;
    }
}

void WireSequenceDiffuseGame::HighlightHints() {
    for (int p = 0; p < kWires; ++p) {
        WireData& wire = wires[size_t(correctSequence[size_t(p)])];
        if (!wire.hintImage) continue;
        // With nextCutIndex 1, place 0 is painted at brightness 0.4 and full alpha, place 1 plain
        // white, and places 2 and 3 white at alpha 0.3.
        const float b = p < nextCutIndex ? kCutHint : 1;
        const float a = p <= nextCutIndex ? 1 : kFaintHint;
        wire.hintSprite.ApplyTo(*wire.hintImage, eng::Color{b, b, b, a});
    }
}

void WireSequenceDiffuseGame::OnWireClicked(int wire) {
    if (!gameActive || wire < 0 || wire >= int(wires.size())) return;
    // gameActive is cleared with the fourth good cut, so the index here stays within 0 to 3.
    const int expected = correctSequence[size_t(nextCutIndex)];
    WireData& cut = wires[size_t(wire)];
    // A cut wire's button stays disabled until the next StartGame, so the same wire can't be
    // clicked again and taken for a wrong one.
    if (cut.wireButton) cut.wireButton->SetEnabled(false);
    if (cut.wireImage) cut.cuttedSprite.ApplyTo(*cut.wireImage);
    PlayWireCutSound();
    if (wire != expected) {
        gameActive = false;
        StartRoutine(ReportAfter(kOutcomeDelay, false));
        return;
    }
    ++nextCutIndex;
    HighlightHints();
    if (nextCutIndex < kWires) return;
    gameActive = false;
    StartRoutine(ReportAfter(kOutcomeDelay, true));
}

void WireSequenceDiffuseGame::OnUpdate() {
    if (gameActive) ShowMissionTime(timerText.Get());
}

void WireSequenceDiffuseGame::OnDisable() {
    gameActive = false;
    nextCutIndex = 0;
}

}  // namespace OpenWorldZorv
