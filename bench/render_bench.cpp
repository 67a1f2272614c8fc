// What the renderer costs a frame on the CPU: the visibility pass that runs headless too, and the gathering and
// drawing of a street's worth of things (drawn by Mesa's software renderer, so the drawing times are not a GPU's).
//
//   SDL_VIDEODRIVER=offscreen build/render_bench
//
// Visibility/N: N boxes in view, one camera. Draw/0: the picture tests' showcase street, drawn offscreen; its
// counters give the draw calls and triangles of one frame. Draw/1: the same with the camera keeping its depth
// texture.

#include <benchmark/benchmark.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/showcase.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

void Visibility(benchmark::State& state) {
    eng::World world;
    world.AddModule(std::make_unique<eng::Renderer>());
    eng::Object& eye = world.CreateObject("Camera");
    eye.transform().SetPosition({0, 20, -50});
    eye.Add<eng::Camera>();
    auto mesh = eng::test::Box(eng::Vec3(1));
    auto material = eng::Material::Make({0.7f, 0.7f, 0.7f, 1});
    int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        eng::test::Put(world, "Box", mesh, material, {float(i % 100) * 2 - 100, 0.5f, float(i / 100) * 2});
    for (auto _ : state)
        world.Frame(1.0 / 60);
}
BENCHMARK(Visibility)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Draw(benchmark::State& state) {
    eng::World world;
    auto& renderer = world.AddModule(std::make_unique<eng::Renderer>(eng::RendererOptions{.size = {1280, 720}}));
    auto show = eng::test::BuildShowcase(world);
    eng::test::AnimateShowcase(world, show, 30);
    if (state.range(0)) show.camera->depthTextureMode = eng::DepthTextureMode::Depth;
    eng::Image image;
    for (auto _ : state)
        renderer.Capture(world, image, false);
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    state.counters["triangles"] = double(renderer.lastFrame().triangles);
}
BENCHMARK(Draw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
