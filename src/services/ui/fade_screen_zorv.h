#pragma once
// A full-screen fade to and from opaque; one instance is kept across scenes, and a later one gives way.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"

namespace eng {
class UiImage;
}

class FadeScreenZorv final : public eng::Component {
public:
    eng::Ref<eng::UiImage> fadeImage;
    float fadeInDuration = 1;   ///< Game s.
    float fadeOutDuration = 1;  ///< Game s.

    static FadeScreenZorv* Instance();

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void FadeIn(std::function<void()> onComplete = nullptr);
    void FadeOut(std::function<void()> onComplete = nullptr);
    /// Opaque over `fadeInTime`, then `onFadeInComplete`, then clear over `fadeOutTime`, then hidden and
    /// `onFadeOutComplete`.
    void FadeInOut(float fadeInTime, std::function<void()> onFadeInComplete, float fadeOutTime,
                   std::function<void()> onFadeOutComplete);

private:
    eng::TweenHandle FadeTo(float alpha, float seconds);
    void Hide();
};
