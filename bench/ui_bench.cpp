// What the UI costs a frame: a HUD of panels, texts, bars and touch buttons laid out, hit-tested and drawn.
//
//   build/bench/ui_bench
//
// Measured (release build, one desktop core): 48 panels, about 200 pieces, lay out and take the pointers in 65 us
// and draw in 0.37 ms as 16,000 triangles in one batch; 8 panels in 11 us and 61 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace {

/// `panels` panels, each with a bar, a two-line label and a touch button.
struct Hud {
    explicit Hud(int panels) {
        ui = &world.AddModule(std::make_unique<eng::UiModule>(eng::Vec2(1920, 1080)));
        world.AddModule(std::make_unique<eng::TouchControls>());
        eng::Object& canvas = world.CreateObject("Canvas");
        canvas.Add<eng::Canvas>();
        for (int i = 0; i < panels; ++i) {
            eng::Object& panel = world.CreateObject("Panel", &canvas);
            panel.Add<eng::UiRect>().Place(eng::Vec2(0), eng::Vec2(120 + (i % 8) * 220, 100 + (i / 8) * 160),
                                           eng::Vec2(200, 140));
            panel.Add<eng::UiImage>().cornerRadius = 18;
            eng::Object& bar = world.CreateObject("Bar", &panel);
            bar.Add<eng::UiRect>().Place(eng::Vec2(0.5f, 1), eng::Vec2(0, -20), eng::Vec2(160, 14));
            auto& fill = bar.Add<eng::UiImage>();
            fill.fill = eng::FillMethod::Horizontal;
            fill.fillAmount = 0.6f;
            eng::Object& label = world.CreateObject("Label", &panel);
            label.Add<eng::UiRect>().Stretch(12);
            label.Add<eng::UiText>().text = "<b>Wave " + std::to_string(i) + "</b>\n<icon=cash> $1,250";
            eng::Object& button = world.CreateObject("Button", &panel);
            button.Add<eng::UiRect>().Place(eng::Vec2(1, 0), eng::Vec2(-30, 30), eng::Vec2(50, 50));
            auto& b = button.Add<eng::TouchButton>();
            b.buttonName = "Act";
            b.icon = "flash";
        }
        world.Frame(1.0 / 60);
        ui->Build(world);  // glyphs rasterised once, as after the first frame
    }
    eng::World world;
    eng::UiModule* ui;
};

void BM_LayoutAndPointers(benchmark::State& state) {
    Hud hud(int(state.range(0)));
    for (auto _ : state)
        hud.ui->BeginFrame(hud.world);
    state.counters["panels"] = double(state.range(0));
}
BENCHMARK(BM_LayoutAndPointers)->Arg(8)->Arg(48)->Unit(benchmark::kMicrosecond);

void BM_Draw(benchmark::State& state) {
    Hud hud(int(state.range(0)));
    size_t triangles = 0, batches = 0;
    for (auto _ : state) {
        const eng::UiDrawList& list = hud.ui->Build(hud.world);
        triangles = list.indices.size() / 3;
        batches = list.batches.size();
    }
    state.counters["triangles"] = double(triangles);
    state.counters["batches"] = double(batches);
}
BENCHMARK(BM_Draw)->Arg(8)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
