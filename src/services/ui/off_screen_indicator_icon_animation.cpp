/*
 * Pulses a marker icon from a routine that lives as long as the component is enabled. OnEnable
 * puts the icon back to its rest look and starts Loop; OnDisable stops it. Each cycle waits
 * AnimDelay, fades and scales the icon together, then snaps both back.
 */
#include "services/ui/off_screen_indicator_icon_animation.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"

namespace {
eng::ComponentRegistration<OffScreenIndicatorIconAnimation> registration("OffScreenIndicatorIconAnimation");
}

void OffScreenIndicatorIconAnimation::Describe(eng::Fields& f) {
    f("AnimDuration", AnimDuration, {.unit = "s", .min = 0});
    f("AnimDelay", AnimDelay, {.unit = "s", .min = 0});
    f("TargetAlpha", TargetAlpha, {.min = 0, .max = 1});
    f("TargetScale", TargetScale);
    f("img", img);
}

void OffScreenIndicatorIconAnimation::OnStart() {
    // Replaces the delay from the scene data, so that several icons do not pulse in step.
    AnimDelay = world().random("ui").Range(2.0f, 3.0f);
}

void OffScreenIndicatorIconAnimation::OnEnable() {
    if (!img) img = Get<eng::UiImage>();
    if (img) {
        // Disabling can stop a pulse halfway and leave the icon faded and enlarged, so each start
        // begins from the rest look.
        img->color.a = 1;
        if (auto* rect = img->Get<eng::UiRect>()) rect->scale = eng::Vec2(1);
    }
    if (loopSequence.Running()) StopRoutine(loopSequence);
    loopSequence = StartRoutine(Loop());
}

void OffScreenIndicatorIconAnimation::OnDisable() {
    if (loopSequence.Running()) StopRoutine(loopSequence);
    if (img)
        if (auto* tweens = world().module<eng::Tweens>()) tweens->KillAll(*img);
}

eng::Routine OffScreenIndicatorIconAnimation::Loop() {
    while (true) {
        // Read every cycle, so that the delay chosen before the first frame counts from the second pulse on.
        co_await eng::Seconds(AnimDelay);
        auto* tweens = world().module<eng::Tweens>();
        eng::UiImage* image = img.Get();
        if (!tweens || !image) co_return;
        eng::UiRect* rect = image->Get<eng::UiRect>();
        tweens->Fade(*image, TargetAlpha, AnimDuration);
        if (rect) eng::ScaleRect(*tweens, *rect, eng::Vec2(TargetScale), AnimDuration);
        co_await eng::Seconds(AnimDuration);
        // The icon may have been destroyed during the wait, and the raw pointers below date from
        // before it.
        if (!img) co_return;
        // The tweens last as long as the wait, so one may still have a step to make; it would
        // overwrite the reset below.
        tweens->KillAll(*image);
        if (rect) tweens->KillAll(*rect);
        image->color.a = 1;
        if (rect) rect->scale = eng::Vec2(1);
        ++pulses_;
    }
}
