// What loading content costs: a scene of templated objects, each with children, fields, references and bindings,
// read, checked, built, resolved and activated; and copying a live subtree.
//
//   build/content_bench
//
// Load/N loads a scene of N roots, four objects each, from parsed files (the first load of a library reads and
// parses them; the benchmark keeps one library, so later iterations measure building alone, without the unload).
// Its time per root should not grow with N. Copy copies one such object.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>

#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/scene/registry.h"
#include "support/scene_fixture.h"

namespace {

class BenchLamp : public eng::Component {
public:
    float brightness = 1;
    eng::Vec3 offset{0};
    eng::Ref<eng::Object> bulb;
    eng::Event<> OnLit;
    void Describe(eng::Fields& f) override {
        f("brightness", brightness, {.min = 0});
        f("offset", offset, {.unit = "m"});
        f("bulb", bulb);
        f("OnLit", OnLit);
        f.Method("Light", &BenchLamp::Light);
    }
    void Light() {}
};
eng::ComponentRegistration<BenchLamp> registration("BenchLamp");

constexpr const char* kLamp = R"({"name": "Lamp", "components": {"BenchLamp": {"brightness": 2, "bulb": "Head/Bulb",
    "OnLit": [{"target": "Head/Bulb", "method": "Light"}]}},
    "children": [{"name": "Head", "position": [0, 3, 0], "children": [
        {"name": "Bulb", "components": {"BenchLamp": {"offset": [0, -0.2, 0]}}}]}, {"name": "Base"}]})";

std::string Scene(int roots) {
    std::string objects;
    for (int i = 0; i < roots; ++i)
        objects += fmt::format(R"({}{{"template": "props/Lamp", "name": "Lamp{}", "position": [{}, 0, 0]}})",
                               i ? "," : "", i, i);
    return R"({"objects": [)" + objects + "]}";
}

void Load(benchmark::State& state) {
    eng::test::SceneFixture s;
    s.AddContent("props/Lamp", kLamp);
    s.AddContent("scenes/Street", Scene(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        s.world.UnloadScene();
        state.ResumeTiming();
        if (!s.Content().Load(s.world, "Street")) state.SkipWithError("the scene did not load");
    }
    state.counters["objects"] = double(s.world.ObjectCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Load)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void Copy(benchmark::State& state) {
    eng::test::SceneFixture s;
    s.AddContent("props/Lamp", kLamp);
    eng::Object* lamp = s.Instantiate("props/Lamp");
    for (auto _ : state) {
        eng::Object& copy = eng::Instantiate(*lamp);
        s.world.Destroy(copy);
        s.world.FlushDestroyed();
    }
}
BENCHMARK(Copy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
