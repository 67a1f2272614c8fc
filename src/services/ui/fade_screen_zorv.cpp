/*
 * Fades a screen image by tweening its alpha, and reports the end of each fade through a callback.
 * The public fades go through FadeTo, which allows one tween at a time on the image. The image is
 * switched on before a fade in and off after a fade out, so it is inactive while clear.
 */
#include "services/ui/fade_screen_zorv.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace {
eng::ComponentRegistration<FadeScreenZorv> registration("FadeScreenZorv");

eng::Ref<FadeScreenZorv>& Registered() {
    static eng::Ref<FadeScreenZorv> instance;
    return instance;
}
}  // namespace

FadeScreenZorv* FadeScreenZorv::Instance() {
    return Registered().Get();
}

void FadeScreenZorv::Describe(eng::Fields& f) {
    f("fadeImage", fadeImage);
    f("fadeInDuration", fadeInDuration, {.unit = "s", .min = 0});
    f("fadeOutDuration", fadeOutDuration, {.unit = "s", .min = 0});
}

void FadeScreenZorv::OnCreate() {
    // The newcomer destroys its own object and returns before registering, so the first instance
    // keeps its place.
    if (FadeScreenZorv* other = Registered().Get(); other && other != this) {
        world().Destroy(object());
        return;
    }
    Registered().Reset(this);
    // Only an object without a parent is made persistent here.
    if (!object().parent()) world().MakePersistent(object());
    if (fadeImage) {
        fadeImage->object().SetActive(false);
        fadeImage->color.a = 0;
    }
}

void FadeScreenZorv::OnDestroy() {
    if (Registered().Get() == this) Registered().Reset();
}

eng::TweenHandle FadeScreenZorv::FadeTo(float alpha, float seconds) {
    auto* tweens = world().module<eng::Tweens>();
    if (!tweens || !fadeImage) return {};
    // Ends the fade in progress first, so that two tweens do not both write the image's alpha.
    tweens->KillAll(*fadeImage);
    eng::TweenHandle fade = tweens->Fade(*fadeImage, alpha, seconds);
    fade.SetEase(eng::Ease::InOutSine);
    return fade;
}

void FadeScreenZorv::Hide() {
    if (fadeImage) fadeImage->object().SetActive(false);
}

// Without an image or tweens the fades are skipped, but their calls still come: the arena starts in one.
void FadeScreenZorv::FadeIn(std::function<void()> onComplete) {
    if (!fadeImage || !world().module<eng::Tweens>()) {
        if (onComplete) onComplete();
        return;
    }
    // The image is inactive after OnCreate and after Hide, so it must be switched on to be seen.
    fadeImage->object().SetActive(true);
    FadeTo(1, fadeInDuration)
        .OnComplete(
            [onComplete] {
                if (onComplete) onComplete();
            },
            this);
}

void FadeScreenZorv::FadeOut(std::function<void()> onComplete) {
    if (!fadeImage || !world().module<eng::Tweens>()) {
        if (onComplete) onComplete();
        return;
    }
    // Unlike FadeIn, this does not switch the image on; it expects one that an earlier fade left
    // showing.
    FadeTo(0, fadeOutDuration)
        .OnComplete(
            [this, onComplete] {
                // Hidden before the callback runs, so a callback that starts a new FadeIn does not
                // have its image switched off again.
                Hide();
                if (onComplete) onComplete();
            },
            this);
}

void FadeScreenZorv::FadeInOut(float fadeInTime, std::function<void()> onFadeInComplete, float fadeOutTime,
                               std::function<void()> onFadeOutComplete) {
    if (!fadeImage || !world().module<eng::Tweens>()) {
        if (onFadeInComplete) onFadeInComplete();
        if (onFadeOutComplete) onFadeOutComplete();
        return;
    }
    fadeImage->object().SetActive(true);
    FadeTo(1, fadeInTime)
        .OnComplete(
            [this, onFadeInComplete, fadeOutTime, onFadeOutComplete] {
                if (onFadeInComplete) onFadeInComplete();
                // Starts right after the callback returns and, through FadeTo, replaces a fade the
                // callback itself may have begun on the image.
                FadeTo(0, fadeOutTime)
                    .OnComplete(
                        [this, onFadeOutComplete] {
                            Hide();
                            if (onFadeOutComplete) onFadeOutComplete();
                        },
                        this);
            },
            this);
}
