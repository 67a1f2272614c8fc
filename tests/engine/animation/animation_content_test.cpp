/*
 * Loads clips, a clip table, a controller and a prefab from JSON text and plays the result, then
 * loads faulty data and checks the logged errors. References go by two routes: tables and prefabs
 * name content paths, while controller states name clips by the clip's own name, which the
 * animator looks up in its table.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine/data/content_library.h"
#include "engine/scene/transform.h"
#include "support/log_capture.h"

namespace eng::test {
namespace {

TEST(AnimationContent, ClipsTablesAndControllersLoadAsDataAndPlay) {
    AnimationFixture s;
    s.AddContent("anim/Idle", R"({"type": "Clip", "name": "Idle", "loop": true, "length": 1,
        "keys": [{"leftHand": [-0.3, 1.5, 0.1]}]})");
    s.AddContent("anim/Walk", R"({"type": "Clip", "name": "Walk", "gait": {"stride": 0.7, "speed": 1.4},
        "events": [{"time": 0.5, "method": "Step", "argument": "String", "text": "right"}],
        "curves": [{"name": "lean", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})");
    s.AddContent("anim/Hero", R"({"type": "ClipTable", "clips": [{"clip": "anim/Idle"}, {"clip": "anim/Walk"}]})");
    // The state 'Walk' has no transitions, so once entered it stays. The 'lean' parameter shares
    // its name with the curve in the Walk clip, and that is what links the two.
    s.AddContent("anim/HeroAnimator", R"({"type": "AnimatorController",
        "parameters": [{"name": "moveAmount", "type": "Float"}, {"name": "lean", "type": "Float"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Idle", "motion": {"clip": "Idle"},
             "transitions": [{"to": "Walk", "duration": 0.1,
                              "conditions": [{"parameter": "moveAmount", "mode": "Greater", "threshold": 0.5}]}]},
            {"name": "Walk", "motion": {"clip": "Walk"}}]},
            {"name": "Arms", "weight": 0.5, "mask": ["LeftArm", "RightArm"], "states": [{"name": "Idle", "motion": {"clip": "Idle"}}]}]})");
    s.AddContent("props/Hero", R"({"name": "Hero", "components": {"Animator": {
        "controller": "anim/HeroAnimator", "clips": "anim/Hero", "speed": 1}}})");
    LogCapture log;
    Object* hero = s.Instantiate("props/Hero");
    ASSERT_NE(hero, nullptr) << log.Errors();
    EXPECT_TRUE(log.errors.empty()) << log.Errors();
    // The content holds no bones, so the skeleton is added by code after loading and before the
    // first frame poses it.
    BuildSkeleton(*hero);
    Animator& a = *hero->Get<Animator>();
    s.Frame();
    EXPECT_TRUE(a.CurrentState().IsName("Idle"));
    EXPECT_EQ(a.LayerCount(), 2);
    a.SetFloat("moveAmount", 1);
    s.Step(1.0);
    EXPECT_TRUE(a.CurrentState().IsName("Walk"));
    // 1 exceeds the threshold of 0.5, so the 0.1 s fade starts at once. Walking at 1.4 per second
    // then covers well over 1 in the second, even with the fade taken off.
    EXPECT_GT(hero->transform().position().z, 1.0f);
    EXPECT_TRUE(a.IsParameterControlledByCurve("lean"));
}

TEST(AnimationContent, BadClipsAndControllersAreLoadErrorsThatNameThem) {
    AnimationFixture s;
    // Neither keys nor a gait, so there is nothing to bake a pose from.
    s.AddContent("anim/Empty", R"({"type": "Clip", "name": "Empty"})");
    s.AddContent("anim/Broken", R"({"type": "AnimatorController", "layers": [{"name": "Base", "states": [
        {"name": "Idle", "motion": {"clip": "Idle"}, "transitions": [{"to": "Run"}]}]}]})");
    LogCapture log;
    // A faulty asset still comes back as an object; whether it can be used is told by baked() or
    // ok(), not by a null pointer.
    Clip* empty = s.Content().Load<Clip>("anim/Empty");
    AnimatorController* broken = s.Content().Load<AnimatorController>("anim/Broken");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(empty->baked());
    EXPECT_FALSE(broken->ok());
    // One error for each asset, in loading order, which the indices below rely on. The clip 'Idle'
    // exists nowhere here either, yet the controller's one error is about the transition.
    ASSERT_EQ(log.errors.size(), 2u) << log.Errors();
    EXPECT_NE(log.errors[0].find("anim/Empty"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("no keys"), std::string::npos);
    EXPECT_NE(log.errors[1].find("anim/Broken"), std::string::npos) << log.errors[1];
    EXPECT_NE(log.errors[1].find("unknown state 'Run'"), std::string::npos);

    // An animator given the broken controller plays nothing, and says so once.
    Object& o = s.Create("Hero");
    BuildSkeleton(o);
    Animator& a = o.Add<Animator>();
    a.controller = broken;
    s.Frames(3);
    EXPECT_EQ(a.LayerCount(), 0);
}

}  // namespace
}  // namespace eng::test
