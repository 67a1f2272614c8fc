/*
 * Shows progress by tweening the x scale of the filler from its present value to 1, and empties it
 * by setting x to 0.
 */
#include "services/ui/sprite_filler.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {
eng::ComponentRegistration<SpriteFiller> registration("SpriteFiller");
}

void SpriteFiller::Describe(eng::Fields& f) {
    f("filler", filler);
    f.Method("TestFillSet", &SpriteFiller::TestFillSet);
}

void SpriteFiller::OnStart() {
    if (filler) originalScaleX = filler->localScale().x;
}

eng::TweenHandle SpriteFiller::DoFill(float, float animDuration, std::function<void()> OnComplete) {
    auto* tweens = world().module<eng::Tweens>();
    // The caller gets an empty handle here, and OnComplete is not called.
    if (!filler || !tweens) return {};
    eng::Transform& bar = *filler;
    float from = bar.localScale().x;
    eng::TweenHandle fill = tweens->Value(
        from, 1.0f, animDuration,
        [&bar](float x) {
            // The scale is read at every step so that only x is driven and changes to y or z made
            // during the fill survive.
            eng::Vec3 s = bar.localScale();
            bar.SetLocalScale({x, s.y, s.z});
        },
        &bar);
    fill.SetEase(eng::Ease::Linear);
    if (OnComplete) fill.OnComplete(std::move(OnComplete), this);
    return fill;
}

void SpriteFiller::ResetFill() {
    if (!filler) return;
    eng::Vec3 s = filler->localScale();
    filler->SetLocalScale({0, s.y, s.z});
}
