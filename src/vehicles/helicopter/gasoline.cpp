/*
 * Keeps the fuel level within its limits and mirrors it to the HUD on each physics step, sounding
 * the warning while the tank is empty. Pickups add fuel through the static instance and refresh
 * the gauge at once.
 */
#include "vehicles/helicopter/gasoline.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "vehicles/helicopter/game_canvas.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<Gasoline> registration("Gasoline");

std::string Whole(float value) {
    // Rounds for display only: 0.4 reads "0" although the tank does not yet count as empty.
    return fmt::format("{:.0f}", value);
}

}  // namespace

void Gasoline::Describe(eng::Fields& f) {
    f("FuelCapacity", FuelCapacity, {.min = 0});
    f("CurrentFuel", CurrentFuel, {.min = 0});
    f("FuelConsumptionRate", FuelConsumptionRate, {.min = 0});
    f("audioSource_Gasoline", audioSource_Gasoline);
}

void Gasoline::OnCreate() {
    instance_.Reset(this);
}

void Gasoline::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void Gasoline::OnStart() {
    if (GameCanvas* canvas = GameCanvas::Instance())
        if (canvas->Text_CurrentFuel) canvas->Text_CurrentFuel->SetText(Whole(CurrentFuel));
}

void Gasoline::OnFixedStep() {
    // Clamping first is what lets the exact comparison with 0 below detect an empty tank.
    if (CurrentFuel <= 0) CurrentFuel = 0;
    ShowLevel();
    eng::AudioSource* warning = audioSource_Gasoline.Get();
    // The isPlaying test lets the clip run to its end before it starts again, rather than
    // restarting on each step.
    if (CurrentFuel == 0 && warning && !warning->isPlaying()) warning->Play();
}

void Gasoline::Add_Gassoline(float amount, eng::SoundClip* clip) {
    // With a capacity of 100, adding 25 to 90 gives 100 and the surplus is lost.
    CurrentFuel = std::min(CurrentFuel + amount, FuelCapacity);
    if (eng::AudioSource* source = audioSource_Gasoline.Get()) {
        if (source->isPlaying()) source->Stop();
        if (clip) source->PlayOneShot(clip);
    }
    ShowLevel();
}

void Gasoline::ShowLevel() {
    GameCanvas* canvas = GameCanvas::Instance();
    if (!canvas) return;
    // The slider takes a percentage and the text the raw amount: 30 of 60 shows as 50 and "30". A
    // zero capacity gives 0 instead of a division by zero.
    if (canvas->Slider_CurrentFuel)
        canvas->Slider_CurrentFuel->SetValue(FuelCapacity > 0 ? CurrentFuel * 100 / FuelCapacity : 0);
    if (canvas->Text_CurrentFuel) canvas->Text_CurrentFuel->SetText(Whole(CurrentFuel));
}

}  // namespace Skarn
