/*
 * The ring rests at zero scale, which hides it without switching it off. PlayRIngAnimation grows
 * it to RingAnimScale, and RingDone, called when the tween completes, puts it back to zero so that
 * the next call starts from nothing.
 */
#include "world/props/treasure_box_animation_listener.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<TreasureBoxAnimationListener> registration("TreasureBoxAnimationListener");
}

void TreasureBoxAnimationListener::Describe(eng::Fields& f) {
    f("RingAnim", RingAnim);
    f("RingAnimScale", RingAnimScale);
    f("RingAnimTime", RingAnimTime, {.unit = "s", .min = 0});
    f("ease", ease);
    f.Method("PlayRIngAnimation", &TreasureBoxAnimationListener::PlayRIngAnimation);
}

void TreasureBoxAnimationListener::OnStart() {
    if (eng::Transform* ring = RingAnim.Get()) ring->SetLocalScale(eng::Vec3(0));
}

void TreasureBoxAnimationListener::PlayRIngAnimation() {
    eng::Transform* ring = RingAnim.Get();
    auto* tweens = world().module<eng::Tweens>();
    if (!ring) return;
    // With no tween module the ring goes straight to its end state and is not seen.
    if (!tweens) {
        RingDone();
        return;
    }
    tweens->Scale(*ring, RingAnimScale, RingAnimTime)
        .SetEase(ease)
        .OnComplete(this, &TreasureBoxAnimationListener::RingDone);
}

// Fetches the ring again, as it may have been destroyed while the tween ran.
void TreasureBoxAnimationListener::RingDone() {
    if (eng::Transform* ring = RingAnim.Get()) ring->SetLocalScale(eng::Vec3(0));
}

}  // namespace OpenWorldZorv
