#pragma once
// A character with the skeleton, an animator and clips made in code, in a world with the animation step.

#include <memory>
#include <string>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "support/scene_fixture.h"

namespace eng::test {

/// Hands at the sides, then the right hand reaches up and forward by 0.5 while the root travels; still afterwards.
inline std::unique_ptr<Clip> ReachClip(std::string name, float length = 1.0f, Vec3 rootTravel = Vec3(0)) {
    auto clip = std::make_unique<Clip>();
    clip->name = std::move(name);
    ClipKey start;
    ClipKey reach;
    reach.time = 0.6f * length;
    reach.rightHand = Vec3(0.25f, 1.3f, 0.45f);
    ClipKey hold = reach;
    hold.time = length;
    clip->keys = {start, reach, hold};
    if (rootTravel != Vec3(0)) clip->root = {RootKey{0, Vec3(0), 0}, RootKey{reach.time, rootTravel, 0}};
    return clip;
}

/// A still pose with the left hand raised, for telling poses and sides apart.
inline std::unique_ptr<Clip> LeftHandUpClip(std::string name, bool loop = false, float length = 1.0f) {
    auto clip = std::make_unique<Clip>();
    clip->name = std::move(name);
    clip->loop = loop;
    clip->length = length;
    ClipKey key;
    key.leftHand = Vec3(-0.3f, 1.5f, 0.1f);
    clip->keys = {key};
    return clip;
}

inline std::unique_ptr<Clip> GaitClip(std::string name, float stride, float speed) {
    auto clip = std::make_unique<Clip>();
    clip->name = std::move(name);
    clip->gait.stride = stride;
    clip->gait.speed = speed;
    return clip;
}

inline AnimatorState StateOf(std::string name, std::string clip) {
    AnimatorState state;
    state.name = std::move(name);
    state.motion.clip = std::move(clip);
    return state;
}

class AnimationFixture : public SceneFixture {
public:
    AnimationFixture() { world.AddModule(std::make_unique<AnimationModule>()); }

    Clip& AddClip(std::unique_ptr<Clip> clip) {
        EXPECT_TRUE(clip->Bake()) << clip->error();
        table.Add(*clip);
        owned.push_back(std::move(clip));
        return *owned.back();
    }

    /// Builds the controller, then a character with the skeleton and an animator playing it.
    Animator& MakeCharacter(std::string name = "Hero") {
        EXPECT_TRUE(controller.Build()) << controller.error();
        Object& o = Create(std::move(name));
        BuildSkeleton(o);
        Animator& a = o.Add<Animator>();
        a.controller = &controller;
        a.SetClipTable(&table);
        return a;
    }

    AnimatorLayer& BaseLayer() {
        if (controller.layers.empty()) controller.layers.push_back(AnimatorLayer{.name = "Base"});
        return controller.layers.front();
    }

    AnimatorController controller;
    ClipTable table;
    std::vector<std::unique_ptr<Clip>> owned;
};

}  // namespace eng::test
