#pragma once
// The frame's animation step: every enabled animator, in creation order, advances and writes its pose.
// It runs headless just as with a window, so hit boxes, muzzles and feet are where the pose puts them.

#include <string_view>
#include <vector>

#include "engine/scene/module.h"

namespace eng {

class Animator;

class AnimationModule final : public Module {
public:
    std::string_view ModuleName() const override { return "Animation"; }
    void Animate(World& world, float dt) override;

    /// Animators join while enabled.
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    std::vector<Animator*> animators_;
    bool dirty_ = false;
};

}  // namespace eng
