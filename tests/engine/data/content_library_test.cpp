/*
 * Loads small JSON scenes, templates and assets and checks what they build, in which order, and
 * what is reported when they are wrong. The component and asset classes here are registered under
 * names that the JSON uses, and their Describe methods tell the loader which fields it may fill.
 * Probes write their hooks into a journal shared through a file-level pointer, which the test base
 * class sets for the length of one test. Immediate loads finish inside the call, while loads by
 * name or over several frames need the world to be stepped. A failed load has to log one error and
 * leave the world as it was.
 */
#include "engine/data/content_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

using test::LogCapture;
using test::SceneFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Null except while a Journal test runs. Probes are also built by plain tests, so Note checks it
// before writing.
std::vector<std::string>* journal = nullptr;

/// Notes its hooks, and what its reference reads when it is created.
class Probe : public Component {
public:
    float openSeconds = 0.4f;
    Ref<Object> partner;
    Event<> OnPoked;
    int poked = 0;

    void Describe(Fields& f) override {
        // The lower limit is what makes a scene with openSeconds -2 fail to load.
        f("openSeconds", openSeconds, {.unit = "s", .min = 0});
        f("partner", partner);
        f("OnPoked", OnPoked);
        // Lets a binding in JSON name this method as the target of an event.
        f.Method("Poke", &Probe::Poke);
    }
    void Poke() { ++poked; }
    // Reads the reference inside the hook, so the journal shows whether it was already resolved
    // when OnCreate ran.
    void OnCreate() override { Note("create", partner ? " sees " + partner->name() : ""); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }

private:
    void Note(const char* hook, const std::string& extra = "") {
        if (journal) journal->push_back(object().name() + ":" + hook + extra);
    }
};
// A namespace-scope object, so the name is registered before main runs and the tests can use it in
// JSON.
eng::ComponentRegistration<Probe> probeRegistration("DataTestProbe");

class Shade : public Asset {
public:
    float depth = 1;
    // Given in JSON as an asset path. Two shades may point at each other, so code that follows
    // this must not expect the chain to end.
    Shade* next = nullptr;
    void Describe(Fields& f) override {
        f("depth", depth, {.min = 0});
        f("next", next);
    }
};
eng::AssetRegistration<Shade> shadeRegistration("DataTestShade");

// Has no fields; it serves as an asset of the wrong class where a Shade is wanted.
class Tint : public Asset {};
eng::AssetRegistration<Tint> tintRegistration("DataTestTint");

class UsesShade : public Component {
public:
    Shade* shade = nullptr;
    void Describe(Fields& f) override { f("shade", shade); }
};
eng::ComponentRegistration<UsesShade> usesShadeRegistration("DataTestUsesShade");

// A plain struct, neither component nor asset. Its own Describe is enough for it to be an item in
// a component's list.
struct Stop {
    std::string label;
    Ref<Object> at;
    void Describe(Fields& f) {
        f("label", label);
        f("at", at);
    }
};

class Route : public Component {
public:
    std::vector<Stop> stops;
    void Describe(Fields& f) override { f("stops", stops); }
};
eng::ComponentRegistration<Route> routeRegistration("DataTestRoute");

// Points the shared journal at this test's lines and clears it afterwards. The scenes are locals
// of the test body and are destroyed before this object, so their probes cannot write into a
// vector that is gone.
class Journal : public ::testing::Test {
protected:
    Journal() { journal = &lines; }
    ~Journal() override { journal = nullptr; }
    std::vector<std::string> lines;
};

using ContentScene = Journal;

TEST_F(ContentScene, CreatesAndEnablesEverythingBeforeAnyStart) {
    SceneFixture s;
    ASSERT_TRUE(s.LoadScene("Plaza", R"({
        // Each probe refers to the other; both references resolve before either is created.
        "objects": [
            {"name": "A", "components": {"DataTestProbe": {"partner": "B"}}},
            {"name": "B", "components": {"DataTestProbe": {"partner": "A"}}}
        ]})"));
    // The hooks run inside LoadScene, object by object: A is created and enabled before B is
    // created, though A already sees B. The starts wait for the next frame.
    EXPECT_THAT(lines, ElementsAre("A:create sees B", "A:enable", "B:create sees A", "B:enable"));
    s.Frame();
    EXPECT_THAT(lines, ElementsAre("A:create sees B", "A:enable", "B:create sees A", "B:enable", "A:start", "B:start"));
    EXPECT_EQ(s.world.sceneName(), "Plaza");
}

TEST_F(ContentScene, TemplatesNestWithOverrides) {
    SceneFixture s;
    // The leaf's openSeconds is set at three levels: 1 here, nothing in the door, and 4 in the
    // scene's override for North.
    s.AddContent("props/Leaf", R"({"name": "Leaf", "components": {"DataTestProbe": {"openSeconds": 1}}})");
    s.AddContent("props/Door", R"({
        "name": "Door", "tag": "Door",
        "components": {"DataTestProbe": {"partner": "Frame/Leaf", "openSeconds": 2}},
        "children": [{"name": "Frame", "position": [0, 1, 0], "children": [{"template": "props/Leaf"}]}]})");
    ASSERT_TRUE(s.LoadScene("Street", R"({"objects": [
        {"template": "props/Door", "name": "North", "position": [5, 0, 0],
         "components": {"DataTestProbe": {"openSeconds": 3}},
         "children": [
            {"name": "Frame", "children": [{"name": "Leaf", "components": {"DataTestProbe": {"openSeconds": 4}}}]},
            {"name": "Bell"}]},
        {"template": "props/Door"}]})"));
    Object* north = s.world.Find("North");
    ASSERT_NE(north, nullptr);
    // The scene gives no tag for North, so the template's stays.
    EXPECT_EQ(north->tag(), "Door");
    EXPECT_EQ(north->transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(north->Get<Probe>()->openSeconds, 3);
    // Children are matched by name: Frame exists in the template and is merged, while Bell has no
    // match and is added.
    ASSERT_EQ(north->children().size(), 2u);  // Frame overridden, Bell added.
    Object* leaf = north->Find("Frame/Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Get<Probe>()->openSeconds, 4);
    EXPECT_EQ(north->Get<Probe>()->partner.Get(), leaf);  // Resolved inside its own copy.
    // The scene's (5, 0, 0) for the door plus the template's (0, 1, 0) for the frame.
    EXPECT_EQ(leaf->transform().position(), Vec3(5, 1, 0));

    Object* plain = s.world.Find("Door");
    ASSERT_NE(plain, nullptr);
    // The second door has no overrides. Its 2 and the leaf's 1 show that North's changes stayed in
    // North's copy and did not reach the templates.
    EXPECT_EQ(plain->Get<Probe>()->openSeconds, 2);
    EXPECT_EQ(plain->Find("Frame/Leaf")->Get<Probe>()->openSeconds, 1);
    EXPECT_EQ(plain->Get<Probe>()->partner.Get(), plain->Find("Frame/Leaf"));
}

TEST_F(ContentScene, AnOverriddenListTakesItsLengthAndMergesItemsByPosition) {
    SceneFixture s;
    s.AddContent("props/Bus", R"({"name": "Bus", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
        "components": {"DataTestRoute": {"stops": [{"label": "a", "at": "A"}, {"label": "b", "at": "B"}]}}})");
    ASSERT_TRUE(s.LoadScene("Depot", R"({"objects": [
        {"template": "props/Bus", "name": "Longer", "components": {"DataTestRoute": {
            "stops": [{"label": "x"}, {"label": "y"}, {"label": "z", "at": "C"}]}}},
        {"template": "props/Bus", "name": "Shorter", "components": {"DataTestRoute": {"stops": [{"at": "C"}]}}}]})"));
    const auto& longer = s.world.Find("Longer")->Get<Route>()->stops;
    // The template has two stops and the override three, so the result has three.
    ASSERT_EQ(longer.size(), 3u);
    EXPECT_EQ(longer[0].label, "x");
    EXPECT_EQ(longer[0].at->name(), "A");  // From the template's first item.
    EXPECT_EQ(longer[1].at->name(), "B");
    EXPECT_EQ(longer[2].label, "z");
    // There is no third stop in the template to merge with, so this one rests on the override
    // alone.
    EXPECT_EQ(longer[2].at->name(), "C");
    // All the buses have a child named C; the reference has to find the one in its own copy.
    EXPECT_EQ(longer[2].at->parent()->name(), "Longer");

    const auto& shorter = s.world.Find("Shorter")->Get<Route>()->stops;
    ASSERT_EQ(shorter.size(), 1u);
    // The list is cut to the override's single item, which changes the object but gives no label,
    // so the template's label remains.
    EXPECT_EQ(shorter[0].label, "a");
    EXPECT_EQ(shorter[0].at->name(), "C");
}

TEST_F(ContentScene, TheWorldLoadsScenesByNameAtTheNextFrame) {
    SceneFixture s;
    s.AddContent("scenes/Next", R"({"objects": [{"template": "props/Lamp"}]})");
    s.AddContent("props/Lamp", R"({"components": {"DataTestProbe": {}}})");
    ASSERT_TRUE(s.LoadScene("First", R"({"objects": [{"name": "Old"}]})"));
    // Set to a value other than the default, so that the check after the load can tell whether it
    // was reset.
    s.world.time().fixedDeltaTime = 0.1f;
    s.world.LoadScene("Next");
    // LoadScene by name only asks for the change; the old scene stays until the next frame begins
    // the new one.
    EXPECT_NE(s.world.Find("Old"), nullptr);
    s.Frame();
    EXPECT_EQ(s.world.Find("Old"), nullptr);
    EXPECT_NE(s.world.Find("Lamp"), nullptr);  // Named after its template.
    EXPECT_EQ(s.world.sceneName(), "Next");
    EXPECT_EQ(s.world.time().fixedDeltaTime, Time::kDefaultFixedDelta);
    // Creation, enabling and start all happen within that one frame.
    EXPECT_THAT(lines, ElementsAre("Lamp:create", "Lamp:enable", "Lamp:start"));
}

TEST_F(ContentScene, IncludesAreBuiltAfterTheScenesOwnObjectsInOrder) {
    SceneFixture s;
    s.AddContent("scenes/areas/North", R"({"objects": [{"name": "N"}], "include": ["scenes/areas/Deep"]})");
    s.AddContent("scenes/areas/Deep", R"({"objects": [{"name": "D"}]})");
    s.AddContent("scenes/areas/South", R"({"objects": [{"name": "S"}]})");
    ASSERT_TRUE(s.LoadScene("City", R"({"include": ["scenes/areas/North", "scenes/areas/South"],
                                         "objects": [{"name": "Own"}]})"));
    std::vector<std::string> names;
    for (Object* root : s.world.Roots())
        names.push_back(root->name());
    // The scene's own object comes first although the file lists its includes before it. Includes
    // then go depth first: North brings in Deep before South is built.
    EXPECT_THAT(names, ElementsAre("Own", "N", "D", "S"));
}

TEST_F(ContentScene, BindingsCallTheNamedMethod) {
    SceneFixture s;
    ASSERT_TRUE(s.LoadScene("Plaza", R"({"objects": [
        {"name": "Button", "components": {"DataTestProbe": {
            "OnPoked": [{"target": "Lamp", "component": "DataTestProbe", "method": "Poke"}]}}},
        {"name": "Lamp", "components": {"DataTestProbe": {}}}]})"));
    // The button is listed before the lamp its binding names, so the target must be looked up once
    // both exist.
    s.world.Find("Button")->Get<Probe>()->OnPoked.Raise();
    EXPECT_EQ(s.world.Find("Lamp")->Get<Probe>()->poked, 1);
}

TEST_F(ContentScene, AnInactiveRootGetsNoHooks) {
    SceneFixture s;
    ASSERT_TRUE(s.LoadScene("Plaza", R"({"objects": [
        {"name": "Off", "active": false, "components": {"DataTestProbe": {}},
         "children": [{"name": "Kid", "components": {"DataTestProbe": {}}}]}]})"));
    s.Frame();
    EXPECT_TRUE(lines.empty());
    // The plain search is for active objects; the second argument lets it find this one.
    Object* off = s.world.Find("Off", true);
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->activeSelf());
    // The child's own flag is still on. Its hooks are held back by the inactive parent.
    EXPECT_TRUE(off->Find("Kid")->activeSelf());
}

TEST(ContentErrorsTest, EachBadFileGivesOneLineAndTheLoadCreatesNothing) {
    struct Case {
        const char* scene;
        const char* line;
    };
    // Pairs a bad scene with a part of the one error it must give. The text names the file at
    // fault, which may be a template or an include, and mostly the path to the faulty value.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": {)", "scenes/Bad.json: line 1, column"},
        {R"({"objects": [{"name": "A",, }]})", "scenes/Bad.json: line 1, column"},
        {R"({"objects": [{"name": "A"}], "lights": 1})", "scenes/Bad.json: lights: unknown key"},
        {R"({"objects": [{"nmae": "A"}]})", "scenes/Bad.json: objects[0].nmae: unknown key"},
        {R"({"objects": [{"components": {"NoSuchClass": {}}}]})",
         "objects[0].components.NoSuchClass: no component class named 'NoSuchClass'"},
        {R"({"objects": [{}, {"components": {"DataTestProbe": {"openSeconds": -2}}}]})",
         "scenes/Bad.json: objects[1].components.DataTestProbe.openSeconds: -2 is out of range"},
        {R"({"objects": [{"components": {"DataTestProbe": {"partner": "Ghost"}}}]})",
         "objects[0].components.DataTestProbe.partner: no object 'Ghost'"},
        {R"({"objects": [{"layer": "Nowhere"}]})", "objects[0].layer: unknown layer 'Nowhere'"},
        {R"({"objects": [{"template": "props/Loop"}]})",
         "props/Knot.json: template: template cycle: props/Loop -> props/Knot -> props/Loop"},
        {R"({"objects": [{"template": "props/Missing"}]})",
         "scenes/Bad.json: objects[0].template: props/Missing.json: no such file"},
        {R"({"objects": [{"template": "../../etc/passwd"}]})",
         "scenes/Bad.json: objects[0].template: ../../etc/passwd.json: not a path inside"},
        {R"({"include": ["scenes/Ring"]})", "scenes/Ring.json: include[0]: include cycle: scenes/Bad -> scenes/Ring"},
        {R"({"include": ["scenes/Leaf", "scenes/Leaf"]})", "scenes/Bad.json: include[1]: 'scenes/Leaf' is included"},
        {R"([])", "scenes/Bad.json: wanted a scene"},
        {R"({"objects": 1})", "scenes/Bad.json: objects: wanted a list"},
        {R"({"objects": [5]})", "scenes/Bad.json: objects[0]: wanted an object node, found a number"},
        {R"({"objects": [{"children": {}}]})", "objects[0].children: wanted a list of object nodes"},
        {R"({"objects": [{"children": [{}, "x"]}]})", "objects[0].children[1]: wanted an object node"},
        {R"({"objects": [{"components": []}]})", "objects[0].components: wanted an object of components"},
        {R"({"objects": [{"components": {"DataTestProbe": 3}}]})",
         "objects[0].components.DataTestProbe: wanted an object of fields"},
        {R"({"objects": [{"components": {"DataTestProbe": {"OnPoked": [3]}}}]})",
         "objects[0].components.DataTestProbe.OnPoked[0]: wanted a binding"},
        {R"({"objects": [{"template": 3}]})", "objects[0].template: wanted a template path"},
        {R"({"objects": [{"position": [1, "a", 3]}]})", "objects[0].position: wanted a list of 3 numbers"},
        {R"({"include": [7]})", "scenes/Bad.json: include[0]: wanted a scene file path"},
    };
    for (const auto& c : cases) {
        SceneFixture s;
        // Loop has a child made from Knot, and Knot is made from Loop, so building either would
        // never end. They do no harm to the other cases, which do not name them.
        s.AddContent("props/Loop", R"({"name": "Loop", "children": [{"template": "props/Knot"}]})");
        s.AddContent("props/Knot", R"({"template": "props/Loop"})");
        // Includes the scene under test, so a scene that includes Ring closes the circle.
        s.AddContent("scenes/Ring", R"({"include": ["scenes/Bad"]})");
        // A valid, empty scene, so including it twice fails for the repetition alone.
        s.AddContent("scenes/Leaf", R"({"objects": []})");
        LogCapture log;
        EXPECT_FALSE(s.LoadScene("Bad", c.scene)) << c.scene;
        // Stops the test here if the count is wrong, because the next check reads the first error.
        ASSERT_EQ(log.errors.size(), 1u) << c.scene << "\n" << log.Errors();
        EXPECT_THAT(log.errors[0], HasSubstr(c.line));
        // Gives anything put off to a later frame the chance to appear before the objects are
        // counted.
        s.Frame();
        EXPECT_EQ(s.world.ObjectCount(), 0u) << c.scene;
    }
}

TEST(ContentErrorsTest, AnUnknownSceneLeavesTheOneInPlayWhenLoadedOverFrames) {
    SceneFixture s;
    ASSERT_TRUE(s.LoadScene("Plaza", R"({"objects": [{"name": "Fountain"}]})"));
    LogCapture log;
    auto loading = s.Content().LoadSceneAsync("Nowhere");
    s.Frames(3);
    EXPECT_TRUE(loading->done());
    // A failed load is also done, so a caller that waits for done() has to ask failed() as well.
    EXPECT_TRUE(loading->failed());
    EXPECT_NE(s.world.Find("Fountain"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("scenes/Nowhere.json: no such file"));
}

TEST_F(ContentScene, LoadsOverFramesWithProgress) {
    SceneFixture s;
    ASSERT_TRUE(s.LoadScene("Old", R"({"objects": [{"name": "OldThing"}]})"));
    std::string objects;
    // Joins twenty unnamed objects, with a comma before all but the first, so that building them
    // takes more than one frame.
    for (int i = 0; i < 20; ++i)
        objects += std::string(i ? "," : "") + R"({"components": {"DataTestProbe": {}}})";
    s.AddContent("scenes/area", R"({"objects": [)" + objects + "]}");
    s.AddContent("scenes/New", R"({"include": ["scenes/area"]})");
    s.world.time().fixedDeltaTime = 0.05f;

    auto loading = s.Content().LoadSceneAsync("New");
    std::vector<float> progress;
    // The limit of twenty frames keeps a load that never finishes from hanging the test; the
    // assertion after the loop then fails.
    while (!loading->done() && progress.size() < 20) {
        s.Frame();
        progress.push_back(loading->progress());
        if (progress.size() == 1) {
            EXPECT_NE(s.world.Find("OldThing"), nullptr);  // Still reading files.
        }
        // Objects may already be built while the load is under way, but no hook has run, so the
        // game never sees half a scene.
        if (!loading->done()) {
            EXPECT_TRUE(lines.empty());  // Nothing active before the end.
        }
    }
    ASSERT_TRUE(loading->done());
    EXPECT_FALSE(loading->failed());
    EXPECT_GT(progress.size(), 3u);
    // Sorted means that progress never goes back; equal values in a row are allowed.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1);
    EXPECT_EQ(s.world.Find("OldThing"), nullptr);
    EXPECT_EQ(s.world.sceneName(), "New");
    EXPECT_EQ(s.world.time().fixedDeltaTime, Time::kDefaultFixedDelta);
    s.Frame();
    // Objects without a name or a template are called "Object". Their starts come with a frame
    // after the load.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Object:start"), 20);
}

TEST(ContentAssets, LoadOnceWithOneIdentity) {
    SceneFixture s;
    // The two name each other, so loading one needs the other while the first is still unfinished.
    // The loader must hand back the instance it has begun instead of loading it again.
    s.AddContent("Shade/Deep", R"({"type": "DataTestShade", "depth": 3, "next": "Shade/Shallow"})");
    s.AddContent("Shade/Shallow", R"({"type": "DataTestShade", "depth": 1, "next": "Shade/Deep"})");
    Shade* deep = s.Content().Load<Shade>("Shade/Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->depth, 3);
    EXPECT_EQ(deep->path(), "Shade/Deep");
    ASSERT_NE(deep->next, nullptr);
    EXPECT_EQ(deep->next->next, deep);  // Assets that name each other share identities.
    // Compares pointers: a second request for the same path gives the same object, not an equal
    // copy.
    EXPECT_EQ(s.Content().Load<Shade>("Shade/Shallow"), deep->next);

    Object* user = s.Build(R"({"components": {"DataTestUsesShade": {"shade": "Shade/Shallow"}}})");
    ASSERT_NE(user, nullptr);
    // A component's field goes through the same store of loaded assets as a direct Load.
    EXPECT_EQ(user->Get<UsesShade>()->shade, deep->next);
}

TEST(ContentAssets, BadAssetsAreReportedOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"depth": 1})", "Shade/Bad.json: type: wanted the name of an asset class"},
        {R"({"type": "Nope"})", "Shade/Bad.json: type: no asset class named 'Nope'"},
        {R"({"type": "DataTestShade", "depth": -1})", "Shade/Bad.json: depth: -1 is out of range"},
        {R"({"type": "DataTestShade", "next": "Shade/Tint"})", "Shade/Bad.json: next: 'Shade/Tint' is a DataTestTint"},
        {R"({"type": "DataTestShade", "next": "Shade/Gone"})", "Shade/Bad.json: next: Shade/Gone.json: no such file"},
    };
    for (const auto& [json, line] : cases) {
        SceneFixture s;
        s.AddContent("Shade/Bad", json);
        s.AddContent("Shade/Tint", R"({"type": "DataTestTint"})");
        LogCapture log;
        EXPECT_EQ(s.Content().LoadAsset("Shade/Bad"), nullptr);
        // The second request fails as well but adds no error: the count below is still one.
        EXPECT_EQ(s.Content().LoadAsset("Shade/Bad"), nullptr);
        ASSERT_EQ(log.errors.size(), 1u) << json << "\n" << log.Errors();
        EXPECT_THAT(log.errors[0], HasSubstr(line));
    }
}

TEST(ContentFolder, IsFoundFromAnyFolderBelowIt) {
    SceneFixture s;
    auto root = s.Content().root();
    // Beside the content folder, not inside it: the search has to climb from bin to the shared
    // parent and look for the folder there.
    auto deep = root.parent_path() / "build" / "bin";
    std::filesystem::create_directories(deep);
    EXPECT_EQ(ContentLibrary::FindContentFolder(deep), root);
    EXPECT_EQ(ContentLibrary::FindContentFolder(root.parent_path()), root);
    // A directory with no content folder at or above it; the answer is an empty path, not an
    // error.
    EXPECT_EQ(ContentLibrary::FindContentFolder("/proc/self"), std::filesystem::path());

    // An installed program finds its data under share/ beside its bin/.
    auto prefix = root.parent_path() / "installed";
    auto data = prefix / "share" / "zorv-city" / "content";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(prefix / "bin");
    // The prefix lies below the parent of the first content folder, so climbing further would find
    // that one. The nearer data under share/ has to win.
    EXPECT_EQ(ContentLibrary::FindContentFolder(prefix / "bin"), data);
}

}  // namespace
}  // namespace eng
