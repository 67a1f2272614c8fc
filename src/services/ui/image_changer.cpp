/*
 * Runs a random slide show on two image layers. OnStart creates the back image as a child object,
 * copies the front's look to it, shows a first picture and starts ChangeAfterDelay. That routine
 * waits, fades the next picture in on the back image, hands it to the front and hides the back
 * again. Between changes the front has alpha 1 and the back alpha 0. Both are held as refs, since
 * either may be gone after a wait.
 */
#include "services/ui/image_changer.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace {
eng::ComponentRegistration<ImageChanger> registration("ImageChanger");
}

void ImageChanger::Describe(eng::Fields& f) {
    f("images", images);
    f("minDelay", minDelay, {.unit = "s", .min = 0});
    f("maxDelay", maxDelay, {.unit = "s", .min = 0});
    f("fadeDuration", fadeDuration, {.unit = "s", .min = 0});
    f.Method("SwapImages", &ImageChanger::SwapImages);
}

void ImageChanger::OnStart() {
    eng::UiImage* front = Get<eng::UiImage>();
    if (!front) return;
    frontImage_ = front;
    eng::Object& back = world().CreateObject("BackImage", &object());
    // Drawn over the front picture: each new picture fades in here, then the front takes it.
    back.Add<eng::UiRect>().Stretch();
    auto& backImage = back.Add<eng::UiImage>();
    backImage.color = front->color;
    backImage.color.a = 1;
    backImage.preserveAspect = front->preserveAspect;
    backImage.cornerRadius = front->cornerRadius;
    backImage.pointerTarget = false;
    backImage_ = &backImage;
    front->color.a = 1;
    backImage.color.a = 0;
    if (images.empty()) return;
    currentIndex_ = world().random("ui").Range(0, int(images.size()));
    ShowOn(*front, currentIndex_);
    StartRoutine(ChangeAfterDelay());
}

float ImageChanger::RandomDelay() {
    return world().random("ui").Range(minDelay, maxDelay);
}

void ImageChanger::ShowOn(eng::UiImage& target, int index) {
    eng::UiImage* picture = images[size_t(index)].Get();
    if (!picture) return;
    // Alpha decides which layer is seen, so the target keeps its own and takes only the tint from
    // the listed picture.
    float alpha = target.color.a;
    target.texture = picture->texture;
    target.color = picture->color;
    target.color.a = alpha;
}

eng::Routine ImageChanger::ChangeAfterDelay() {
    while (true) {
        co_await eng::RealSeconds(RandomDelay());
        int next = world().random("ui").Range(0, int(images.size()));
        // Draws again until the index changes. With one picture index 0 would come up forever, so
        // the size check lets the repeat through.
        while (next == currentIndex_ && images.size() > 1)
            next = world().random("ui").Range(0, int(images.size()));
        eng::UiImage* back = backImage_.Get();
        eng::UiImage* front = frontImage_.Get();
        auto* tweens = world().module<eng::Tweens>();
        if (!back || !front || !tweens) co_return;
        back->color.a = 0;
        ShowOn(*back, next);
        // A member, not a local of this routine: the fade runs on when the show is put away mid-fade and the
        // routine ends, and its end must not reach into the ended routine.
        fadeDone_ = false;
        tweens->Fade(*back, 1, fadeDuration).SetEase(eng::Ease::Linear).OnComplete([this] { fadeDone_ = true; }, this);
        co_await eng::Until([this] { return fadeDone_; });
        // The fade spans many frames, so the refs are checked again before the raw pointers taken
        // earlier are used.
        if (!backImage_ || !frontImage_) co_return;
        // The front changes while the back still covers it, and no wait separates the two steps,
        // so the handover does not show.
        ShowOn(*front, next);
        back->color.a = 0;
        currentIndex_ = next;
    }
}

void ImageChanger::SwapImages() {
    eng::UiImage* front = frontImage_.Get();
    eng::UiImage* back = backImage_.Get();
    if (!front || !back) return;
    std::swap(front->texture, back->texture);
    eng::Color frontColor = front->color;
    front->color = back->color;
    back->color = frontColor;
    // The colour swap carried the alphas across as well, so the front is made opaque and the back
    // hidden again.
    front->color.a = 1;
    back->color.a = 0;
}
