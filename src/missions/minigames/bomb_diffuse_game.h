#pragma once
// The base of the bomb's defusal games. The defusal manager shows a game's panel and starts it; the game reports
// exactly one outcome, a defused bomb or a failed attempt, and resets itself whenever its panel is hidden.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

namespace OpenWorldZorv {

/// A look that the games' images take on: a picture under content/ (or the image's own rounded shape), its tint,
/// how much of it is drawn, and an icon for the first text under the image.
struct DiffuseSprite {
    std::string picture;
    eng::Color tint{1, 1, 1, 1};
    float fillAmount = 1;
    std::string icon;

    void Describe(eng::Fields& f);
    /// The image shows this sprite, its tint multiplied by `color`.
    void ApplyTo(eng::UiImage& image, eng::Color color = eng::Color{1, 1, 1, 1}) const;
};

class BombDiffuseGame : public eng::Component {
public:
    eng::Event<> OnSuccessfulDiffuse;
    eng::Event<> OnFailedDiffuse;

    /// Begins a fresh game.
    virtual void StartGame() = 0;
    virtual void StopGame() = 0;

    void DiffuseSuccess();
    void DiffuseFailed();

protected:
    /// The mission clock as "mm:ss", when there is a text and a running mission timer.
    static void ShowMissionTime(eng::UiText* timerText);
    void PlayWireCutSound();
    /// Reports the outcome after `seconds` of real time, unless the game's panel is hidden first.
    eng::Routine ReportAfter(float seconds, bool success);
};

}  // namespace OpenWorldZorv
