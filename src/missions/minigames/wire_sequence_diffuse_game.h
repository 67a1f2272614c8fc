#pragma once
// The wire-sequence game: four wires to cut in an order that the hints give away one wire at a time. The wire
// to cut next has a bright hint, the ones cut already a grey one, the rest a faint one. Any other wire loses.

#include <array>
#include <vector>

#include "engine/scene/ref.h"
#include "missions/minigames/bomb_diffuse_game.h"

namespace eng {
class UiButton;
class UiImage;
}  // namespace eng

namespace OpenWorldZorv {

struct WireData {
    eng::Ref<eng::UiImage> hintImage;
    eng::Ref<eng::UiImage> wireImage;
    eng::Ref<eng::UiButton> wireButton;
    DiffuseSprite hintSprite;
    DiffuseSprite wireSprite;
    DiffuseSprite cuttedSprite;
    int wireId = 0;  ///< Not read.

    void Describe(eng::Fields& f);
};

class WireSequenceDiffuseGame final : public BombDiffuseGame {
public:
    static constexpr int kWires = 4;
    static constexpr float kOutcomeDelay = 0.5f;  ///< Real s after the deciding cut.

    eng::Ref<eng::UiText> timerText;
    std::vector<WireData> wires = std::vector<WireData>(kWires);
    std::array<int, kWires> correctSequence{0, 1, 2, 3};
    std::array<int, kWires> wireOrder{0, 1, 2, 3};
    int nextCutIndex = 0;
    bool gameActive = false;

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
    void OnDisable() override;

    void StartGame() override;
    void StopGame() override { gameActive = false; }
    void OnWireClicked(int wire);

private:
    std::array<int, kWires> Shuffled();
    void HighlightHints();
};

}  // namespace OpenWorldZorv
