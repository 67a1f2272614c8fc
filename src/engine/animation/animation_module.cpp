/*
 * Keeps the list of enabled animators and steps them in instance order. Add and Remove only mark
 * the list dirty; the next Animate compacts and sorts it before its loop, so hooks can change the
 * list while it is being walked.
 */
#include "engine/animation/animation_module.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace eng {

void AnimationModule::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) return;
    animators_.push_back(&animator);
    dirty_ = true;
}

void AnimationModule::Remove(Animator& animator) {
    // Nulls the slot instead of erasing it, which would shift later animators under a running loop
    // and skip one. A second Remove finds nothing and is harmless.
    std::replace(animators_.begin(), animators_.end(), &animator, static_cast<Animator*>(nullptr));
    dirty_ = true;
}

void AnimationModule::Animate(World& world, float dt) {
    if (dirty_) {
        std::erase(animators_, nullptr);
        std::stable_sort(animators_.begin(), animators_.end(),
                         [](const Animator* a, const Animator* b) { return a->InstanceId() < b->InstanceId(); });
        dirty_ = false;
    }
    // An animator may disable or destroy another (or itself) from a hook; those are skipped.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // Indexed access with a fresh size check survives a push_back that reallocates; an
        // animator added from a hook is reached in this same pass.
        Animator* animator = animators_[i];
        if (animator && animator->IsActiveAndEnabled()) animator->Update(dt);
    }
}

}  // namespace eng
