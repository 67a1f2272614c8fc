/*
 * Drives ReadFields and WriteFields with components whose Describe names their fields, then
 * compares the members, the JSON and the logged errors. A test adds a FieldZoo to an object of a
 * SceneFixture, turns a JSON literal into a Value and reads it under a ReadContext. The context
 * carries the file name that opens an error line, the holder from which reference paths start, and
 * the pass that separates plain values from references and bindings. Tests of error text create a
 * LogCapture before the failing read, because ReadFields returns only success or failure and the
 * reason goes to the log.
 */
#include "engine/data/field_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/content_errors.h"
#include "engine/data/json.h"
#include "engine/scene/registry.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

using test::LogCapture;
using test::SceneFixture;
using ::testing::HasSubstr;

enum class Gait { Walk, Run, Sprint };
// Names are matched to enumerators by position, so the list must keep the order of the enum:
// "Sprint" is third and reads as Gait::Sprint. The argument only selects the overload.
constexpr auto EnumNames(Gait) {
    return NameList("Walk", "Run", "Sprint");
}

// Stays an aggregate so that a test can write {{"x", 2}} for a list of one. It needs no base class
// to be a nested field; a Describe of the same shape is enough. A weight missing from the content
// stays 1.
struct Stop {
    std::string label;
    float weight = 1;
    void Describe(Fields& f) {
        f("label", label);
        f("weight", weight, {.min = 0, .max = 10});
    }
};

/// One field of every kind content can hold.
class FieldZoo : public Component {
public:
    bool lit = false;
    // The defaults are part of the tests: a field that is missing or refused must still hold them,
    // as with 3 here.
    int count = 3;
    int spins = 0;
    float speed = 2;
    std::string title = "none";
    Gait gait = Gait::Walk;
    Vec3 offset{0};
    Color tint;
    Quat turn = Identity();
    std::vector<float> marks;
    Stop first;
    std::vector<Stop> stops;
    Ref<Transform> aim;
    Event<> OnRing;

    void Describe(Fields& f) override {
        f("lit", lit);
        f("count", count, {.min = 0, .max = 9});
        // Declares no limits, so the range of int itself applies: 3e9 is refused because it is
        // above 2147483647.
        f("spins", spins);
        // With only a minimum given, the upper end is open and shows in errors as "0 .. inf".
        f("speed", speed, {.unit = "m/s", .min = 0});
        f("title", title);
        f("gait", gait);
        f("offset", offset, {.unit = "m"});
        f("tint", tint);
        f("turn", turn);
        f("marks", marks);
        f("first", first);
        f("stops", stops);
        f("aim", aim);
        f("OnRing", OnRing);
        // Makes Ring callable by name from a binding. Its int parameter decides what "arg" must
        // be: a missing one counts as null and is refused, and so is a string.
        f.Method("Ring", &FieldZoo::Ring);
    }
    // Adds instead of assigning, so a binding that fired twice with 2 would leave 4, not 2.
    void Ring(int times) { rung += times; }
    int rung = 0;
};
// The registered name differs from the class name, and it is the one that errors print when a
// referenced object lacks the component.
eng::ComponentRegistration<FieldZoo> registration("DataTestFieldZoo");

Value Parse(std::string_view text) {
    Value v;
    JsonError error;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // Value can't do.
    EXPECT_TRUE(ParseJson(text, v, error)) << error.message;
    return v;
}

TEST(FieldIo, ReadsEveryKindAndLeavesOutMissingOnes) {
    SceneFixture s;
    auto& zoo = s.Create("Zoo").Add<FieldZoo>();
    ReadContext context;
    context.file = "zoo.json";
    Value in = Parse(R"({"lit": true, "count": 7, "title": "big", "gait": "Sprint", "offset": [1, 2, 3],
        "tint": [0.5, 0.25, 0], "turn": [0, 90, 0], "marks": [1, 2], "first": {"label": "a"},
        "stops": [{"label": "x", "weight": 2}, {"label": "y"}]})");
    ASSERT_TRUE(ReadFields(zoo, in, context));
    EXPECT_TRUE(zoo.lit);
    EXPECT_EQ(zoo.count, 7);
    EXPECT_EQ(zoo.speed, 2);  // Not in the content: the default stays.
    EXPECT_EQ(zoo.title, "big");
    EXPECT_EQ(zoo.gait, Gait::Sprint);
    EXPECT_EQ(zoo.offset, Vec3(1, 2, 3));
    // Three numbers are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(zoo.tint, (Color{0.5f, 0.25f, 0, 1}));
    // The content gives degrees about x, y and z while the field holds a quaternion, so the angle
    // comes back only to within rounding.
    EXPECT_NEAR(EulerAngles(zoo.turn).y, 90, 1e-3);
    EXPECT_EQ(zoo.marks, (std::vector<float>{1, 2}));
    EXPECT_EQ(zoo.first.label, "a");
    ASSERT_EQ(zoo.stops.size(), 2u);
    EXPECT_EQ(zoo.stops[0].weight, 2);
    EXPECT_EQ(zoo.stops[1].label, "y");
    EXPECT_EQ(zoo.stops[1].weight, 1);
}

TEST(FieldIo, WritesWhatItReads) {
    SceneFixture s;
    auto& zoo = s.Create("Zoo").Add<FieldZoo>();
    zoo.gait = Gait::Run;
    zoo.stops = {{"x", 2}};
    zoo.aim = &s.Create("Target").transform();
    Value out = WriteFields(zoo);
    EXPECT_EQ(out.Find("gait")->AsString(), "Run");
    EXPECT_EQ(out.Find("stops")->ToJson(), R"([{"label":"x","weight":2}])");
    EXPECT_EQ(out.Find("aim")->ToJson(), R"("Target")");  // References print as paths.

    auto& other = s.Create("Other").Add<FieldZoo>();
    ReadContext context;
    // The written reference is just the path "Target", so reading it needs an object to search
    // from.
    context.holder = &other.object();
    ASSERT_TRUE(ReadFields(other, out, context));
    // Comparing the two whole Values covers each described field at once, including those left at
    // their defaults.
    EXPECT_EQ(WriteFields(other), out);
}

TEST(FieldIo, ReportsEachBadFieldWithFileAndPath) {
    struct Case {
        const char* json;
        const char* line;
    };
    // Each expected line is matched as a substring, so one case shows the file prefix and the
    // others may start at the path. In the stops case the empty first entry is fine and the second
    // fails, since 11 is above the limit of 10, which gives stops[1].weight.
    const Case cases[] = {
        {R"({"colour": 1})", "zoo.json: objects[3].components.Zoo.colour: unknown key"},
        {R"({"speed": "fast"})", "objects[3].components.Zoo.speed: wanted a number, found a string \"fast\""},
        {R"({"speed": -1})", "objects[3].components.Zoo.speed: -1 is out of range 0 .. inf"},
        {R"({"count": 2.5})", "objects[3].components.Zoo.count: wanted a whole number"},
        {R"({"count": 12})", "objects[3].components.Zoo.count: 12 is out of range 0 .. 9"},
        {R"({"gait": "Fly"})", "objects[3].components.Zoo.gait: unknown name 'Fly' (one of Walk, Run, Sprint)"},
        {R"({"offset": [1, 2]})", "objects[3].components.Zoo.offset: wanted a list of 3 numbers"},
        {R"({"stops": [{}, {"weight": 11}]})", "objects[3].components.Zoo.stops[1].weight: 11 is out of range"},
        {R"({"first": {"size": 1}})", "objects[3].components.Zoo.first.size: unknown key"},
        {R"({"lit": 1})", "objects[3].components.Zoo.lit: wanted true or false"},
        {R"({"spins": 3e9})", "objects[3].components.Zoo.spins: 3000000000 is out of range -2147483648 .. 2147483647"},
        {R"({"spins": -1e300})", "objects[3].components.Zoo.spins: -1e+300 is out of range"},
    };
    for (const auto& c : cases) {
        SceneFixture s;
        auto& zoo = s.Create("Zoo").Add<FieldZoo>();
        // Created anew for each case, so the count below covers one read only.
        LogCapture log;
        ReadContext context;
        context.file = "zoo.json";
        // The last argument is the path of the component itself; field names are appended with
        // dots and list positions in brackets.
        EXPECT_FALSE(ReadFields(zoo, Parse(c.json), context, "objects[3].components.Zoo")) << c.json;
        ASSERT_EQ(log.errors.size(), 1u) << c.json << "\n" << log.Errors();
        EXPECT_THAT(log.errors[0], HasSubstr(c.line));
    }
}

TEST(FieldIo, ABadValueLeavesTheFieldAsItWas) {
    SceneFixture s;
    auto& zoo = s.Create("Zoo").Add<FieldZoo>();
    LogCapture log;
    // Three different refusals in one read: out of range, unknown name, wrong length. The two
    // numbers given for offset must not be stored either, so it stays all zero.
    ReadFields(zoo, Parse(R"({"count": 12, "gait": "Fly", "offset": [1, 2]})"), {});
    EXPECT_EQ(zoo.count, 3);
    EXPECT_EQ(zoo.gait, Gait::Walk);
    EXPECT_EQ(zoo.offset, Vec3(0));
}

TEST(FieldIo, ReferencesAndBindingsWaitForTheirPass) {
    SceneFixture s;
    Object& root = s.Create("Root");
    // Zoo sits under Root so that "../Target" climbs to Root and comes down to a sibling.
    auto& zoo = s.Create("Zoo", &root).Add<FieldZoo>();
    Value in = Parse(R"({"aim": "../Target", "OnRing": [{"method": "Ring", "arg": 2}], "count": 5})");
    ReadContext context;
    context.holder = &zoo.object();
    context.pass = ReadContext::Pass::Values;
    ASSERT_TRUE(ReadFields(zoo, in, context));  // "../Target" does not exist yet: not looked at.
    EXPECT_EQ(zoo.count, 5);
    EXPECT_FALSE(zoo.aim.WasSet());

    s.Create("Target", &root);
    context.pass = ReadContext::Pass::References;
    // Overwrites the 5 from the first pass; if this pass read values too, it would be 5 again.
    zoo.count = 1;
    ASSERT_TRUE(ReadFields(zoo, in, context));
    EXPECT_EQ(zoo.count, 1);  // Values are not read again.
    EXPECT_EQ(zoo.aim->name(), "Target");
    // The binding names neither target nor component, so it falls back to the holder. One call
    // with 2 takes rung from 0 to 2.
    zoo.OnRing.Raise();
    EXPECT_EQ(zoo.rung, 2);
}

TEST(FieldIo, BindingsAreCheckedAgainstTheTarget) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"method": "Sing"}])", "OnRing[0].method: 'Zoo' has no method 'Sing'"},
        {R"([{"method": "Ring"}])", "OnRing[0].arg: 'Ring' takes a whole number, found null"},
        {R"([{"method": "Ring", "arg": "two"}])", "OnRing[0].arg: 'Ring' takes a whole number"},
        {R"([{"target": "Nobody", "method": "Ring", "arg": 1}])", "OnRing[0].target: no object 'Nobody'"},
        {R"([{"component": "Nope", "method": "Ring", "arg": 1}])", "OnRing[0].component: no component class"},
        {R"([{"method": "Ring", "arg": 1, "delay": 2}])", "OnRing[0].delay: unknown key"},
    };
    for (const auto& [bindings, line] : cases) {
        SceneFixture s;
        auto& zoo = s.Create("Zoo").Add<FieldZoo>();
        LogCapture log;
        ReadContext context;
        context.file = "zoo.json";
        // The holder doubles as the default target of a binding, which is why the first case
        // reports 'Zoo', the name of the object.
        context.holder = &zoo.object();
        Value in = Value::MakeObject();
        in.Set("OnRing", Parse(bindings));
        EXPECT_FALSE(ReadFields(zoo, in, context)) << bindings;
        ASSERT_EQ(log.errors.size(), 1u) << bindings << "\n" << log.Errors();
        EXPECT_THAT(log.errors[0], HasSubstr(line));
    }
}

TEST(FieldIo, AReferenceToAnObjectWithoutTheComponentIsAnError) {
    SceneFixture s;
    auto& zoo = s.Create("Zoo").Add<FieldZoo>();
    s.Create("Plain");
    Value in = Value::MakeObject();
    in.Set("aim", "Plain");  // Every object has a transform...
    ReadContext context;
    context.holder = &zoo.object();
    EXPECT_TRUE(ReadFields(zoo, in, context));

    // Needs no registration here, because Add takes the type directly; only the class it refers to
    // is looked up by name for the error.
    class WantsZoo : public Component {
    public:
        Ref<FieldZoo> zoo;
        void Describe(Fields& f) override { f("zoo", zoo); }
    };
    auto& wants = s.Create("Wants").Add<WantsZoo>();
    LogCapture log;
    in = Value::MakeObject();
    in.Set("zoo", "Plain");  // ...but not a FieldZoo.
    // The context is used again, so the holder must move to the object now being read.
    context.holder = &wants.object();
    EXPECT_FALSE(ReadFields(wants, in, context));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("zoo: 'Plain' has no DataTestFieldZoo"));
}

}  // namespace
}  // namespace eng
