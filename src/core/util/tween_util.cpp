/*
 * Runs tweens as routines that write one interpolated value per frame and wait for the next.
 * TweenPosition only finds a component to host the routine; TweenPositionAsync and TweenAlphaAsync
 * do the stepping. Both hold their target by Ref and test it again after each wait, ending without
 * onComplete if it has been destroyed.
 */
#include "core/util/tween_util.h"

#include "common/game_debug_zorv.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace QM_Util {
namespace {

// Called only while elapsed < duration with elapsed starting at 0, so duration is above zero and
// the division is sound.
float Progress(float elapsed, float duration) {
    return eng::Clamp01(elapsed / duration);
}

}  // namespace

void TweenUtil::TweenPosition(eng::Object& target, eng::Vec3 endPos, float duration, std::function<void()> onComplete) {
    eng::Component* host = nullptr;
    for (const auto& c : target.components())
        if (c.get() != static_cast<eng::Component*>(&target.transform())) {
            host = c.get();
            break;
        }
    if (!host) {
        GameDebugZorv::LogWarning("[TweenUtil] {} has no component to run a tween on", target.name());
        return;
    }
    host->StartRoutine(TweenPositionAsync(eng::Ref<eng::Object>(target), endPos, duration, std::move(onComplete)));
}

eng::Routine TweenUtil::TweenPositionAsync(eng::Ref<eng::Object> target, eng::Vec3 endPos, float duration,
                                           std::function<void()> onComplete) {
    if (!target) co_return;
    const eng::Vec3 start = target->transform().position();
    float elapsed = 0;
    // With a duration of 1 s and frames of 0.4 s the fractions are 0, 0.4 and 0.8; elapsed then
    // reaches 1.2 and the loop ends.
    while (elapsed < duration) {
        target->transform().SetPosition(eng::Lerp(start, endPos, Progress(elapsed, duration)));
        elapsed += target->world().time().unscaledDeltaTime;
        co_await eng::NextFrame();
        if (!target) co_return;
    }
    // The loop stops short of fraction 1, so this write is what lands exactly on endPos, also when
    // the loop never ran.
    target->transform().SetPosition(endPos);
    if (onComplete) onComplete();
}

eng::Routine TweenUtil::TweenAlphaAsync(eng::Ref<eng::UiImage> image, float targetAlpha, float duration,
                                        std::function<void()> onComplete) {
    if (!image) co_return;
    image->object().SetActive(true);
    const float start = image->color.a;
    float elapsed = 0;
    while (elapsed < duration) {
        image->color.a = start + (targetAlpha - start) * Progress(elapsed, duration);
        elapsed += image->world().time().unscaledDeltaTime;
        co_await eng::NextFrame();
        if (!image) co_return;
    }
    image->color.a = targetAlpha;
    if (onComplete) onComplete();
}

}  // namespace QM_Util
