#include "core/animation/anim_graph_clip_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation/type_cache.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

using eng::test::SceneFixture;

/// Holds a clip info in content, as items and attacks do.
class ClipInfoHolder : public eng::Component {
public:
    AnimGraphClipInfo info;
    void Describe(eng::Fields& f) override { f("info", info); }
};
eng::ComponentRegistration<ClipInfoHolder> holderRegistration("ClipInfoHolder");

/// A receiver of clip events: remembers who called it, with what, and on which instance.
class EventSink : public eng::Component {
public:
    static inline std::vector<std::string> calls;
    void Sound(eng::Object& g, std::string clip, float volume) {
        calls.push_back(g.name() + ":" + clip + ":" + std::to_string(int(volume * 10)) + (created_ ? ":mine" : ""));
    }
    void Fail(eng::Object&) { throw std::runtime_error("broken"); }
    bool created_ = false;
};
EventTargetRegistration<EventSink> sinkEvents("EventSink", "QM_Core.EventSink",
                                              {{"Sound", EventMethod(&EventSink::Sound)},
                                               {"Fail", EventMethod(&EventSink::Fail)}});

TEST(AnimGraphClipInfo, ARecordFromContentKeepsWhatItSaysAndDefaultsTheRest) {
    SceneFixture s;
    eng::Object* o = s.Build(R"({"name": "Holder", "components": {"ClipInfoHolder": {"info": {
        "customAnimationSpeed": true,
        "speedModifier": {"currentModifierType": "Curve", "curve": {"keys": [{"time": 0, "value": 1},
                                                                             {"time": 1, "value": 0.2}]}}}}}})");
    ASSERT_NE(o, nullptr);
    const AnimGraphClipInfo& info = o->Get<ClipInfoHolder>()->info;
    EXPECT_EQ(s.ContentErrorCount(), 0);
    EXPECT_EQ(info.TranistionInAndOut, eng::Vec2(0.2f, 0.2f));
    EXPECT_TRUE(info.useGravity);
    EXPECT_FLOAT_EQ(info.gravityModifier.GetValue(0.7f), 1);
    EXPECT_NEAR(info.speedModifier.GetValue(0.5f), 0.6f, 1e-5f);
    EXPECT_EQ(info.length(), 0);
    EXPECT_EQ(info.frameRate(), 30);
}

struct EventTest : ::testing::Test {
    SceneFixture s;
    eng::Object& hero = s.Create("Hero");
    eng::Object& target = s.Create("Target");
    std::vector<std::string> logged;
    int sink = eng::log::AddSink([this](eng::log::Level, std::string_view line) { logged.emplace_back(line); });

    EventTest() {
        EventSink::calls.clear();
        target.Add<EventSink>().created_ = true;
    }
    ~EventTest() override { eng::log::RemoveSink(sink); }

    AnimationEventData Event(std::string method, std::string targetName, bool sceneObject) {
        AnimationEventData e;
        e.targetObject = &target;
        e.methodName = std::move(method);
        e.targetName = std::move(targetName);
        e.isSceneObject = sceneObject;
        ParameterData clip;
        clip.type = ParameterType::String;
        clip.stringValue = "step";
        ParameterData volume;
        volume.type = ParameterType::Float;
        volume.floatValue = 0.5f;
        e.parameters = {clip, volume};
        return e;
    }
};

TEST_F(EventTest, TheMethodGetsTheCharacterFirstThenTheArgumentsOnTheChosenInstance) {
    int bound = 0;
    struct Case {
        std::string targetName;
        bool sceneObject;
        std::string call;
    } cases[] = {
        {"EventSink", false, "Hero:step:5"},          // a fresh instance of the named type
        {"QM_Core.EventSink", false, "Hero:step:5"},  // found by full name too
        {"EventSink", true, "Hero:step:5:mine"},      // the target's own
        {"", false, "Hero:step:5:mine"},              // no type named: the target's own
    };
    for (const Case& c : cases) {
        EventSink::calls.clear();
        AnimationEventData e = Event("Sound", c.targetName, c.sceneObject);
        e.boundEvent.Add([&] { ++bound; });
        e.InvokeCustomAnimationEvent(hero);
        EXPECT_EQ(EventSink::calls, std::vector<std::string>{c.call}) << c.targetName;
    }
    EXPECT_EQ(bound, 4);
}

TEST_F(EventTest, MissingMethodsAndTypesAreLoggedAndFailuresAbsorbed) {
    AnimationEventData missing = Event("Jump", "EventSink", false);
    missing.InvokeCustomAnimationEvent(hero);
    EXPECT_EQ(logged.back(), "Method not found.");

    AnimationEventData unknownType = Event("Sound", "NoSuchType", false);
    unknownType.InvokeCustomAnimationEvent(hero);  // falls back on the target's own instance
    EXPECT_EQ(logged.back(), "Type 'NoSuchType' not found in any loaded assembly.");
    EXPECT_EQ(EventSink::calls, std::vector<std::string>{"Hero:step:5:mine"});

    int bound = 0;
    AnimationEventData failing = Event("Fail", "EventSink", true);
    failing.parameters.clear();
    failing.boundEvent.Add([&] { ++bound; });
    failing.InvokeCustomAnimationEvent(hero);
    AnimationEventData wrongArguments = Event("Sound", "EventSink", true);
    wrongArguments.parameters.pop_back();
    wrongArguments.InvokeCustomAnimationEvent(hero);
    EXPECT_EQ(bound, 1);  // the bound callbacks still run after a failure

    AnimationEventData noTarget = Event("Sound", "EventSink", false);
    noTarget.targetObject.Reset();
    size_t before = EventSink::calls.size();
    noTarget.InvokeCustomAnimationEvent(hero);
    EXPECT_EQ(EventSink::calls.size(), before);
}

// Events kept in data assets cannot name a scene object; they name their target from the character that plays
// the clip, so one attack serves every fighter that holds the weapon.
TEST_F(EventTest, AnEventWithoutATargetObjectFindsItsTargetFromTheCharacter) {
    hero.Add<EventSink>();
    eng::Object& hand = s.Create("Hand", &s.Create("Arm", &hero));
    hand.Add<EventSink>().created_ = true;
    struct Case {
        std::string path;
        std::vector<std::string> calls;
    } cases[] = {
        {".", {"Hero:step:5"}},              // the character's own receiver
        {"Arm/Hand", {"Hero:step:5:mine"}},  // one below it, still called with the character
        {"Target", {}},                      // only the character and what is below it are looked at
        {"", {}},                            // no target at all
    };
    for (const Case& c : cases) {
        EventSink::calls.clear();
        AnimationEventData e = Event("Sound", "EventSink", true);
        e.targetObject.Reset();
        e.targetPath = c.path;
        e.InvokeCustomAnimationEvent(hero);
        EXPECT_EQ(EventSink::calls, c.calls) << c.path;
    }

    // A target that was set and is gone is not replaced by the path.
    eng::Object& gone = s.Create("Gone");
    AnimationEventData e = Event("Sound", "EventSink", true);
    e.targetObject = &gone;
    e.targetPath = ".";
    s.world.Destroy(gone);
    s.Frame();
    EventSink::calls.clear();
    e.InvokeCustomAnimationEvent(hero);
    EXPECT_TRUE(EventSink::calls.empty());
}

}  // namespace
}  // namespace QM_Core
