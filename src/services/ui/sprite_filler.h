#pragma once
// A progress bar drawn by the horizontal scale of a sprite.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"

class SpriteFiller final : public eng::Component {
public:
    eng::Ref<eng::Transform> filler;
    float originalScaleX = 1;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    /// Fills to full over `animDuration` game seconds, linearly, then calls `OnComplete`. The bar always fills
    /// to full: `fillAmount` does not change the end. Returns the running tween.
    eng::TweenHandle DoFill(float fillAmount, float animDuration, std::function<void()> OnComplete = nullptr);
    void TestFillSet(float amount) {}
    /// Empties the bar at once.
    void ResetFill();
};
