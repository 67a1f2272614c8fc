#include "world/weather/thander_effect.h"

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "world/weather/skybox_material.h"
#include "world/weather/weather_manager_zorv.h"

namespace {
eng::ComponentRegistration<thander_effect> registration("thander_effect");

constexpr float kBright = 0.85f;
constexpr float kRest = 0.5f;
constexpr float kThunderDelay = 1;  ///< s after the long flash.

struct Step {
    float exposure;  ///< Negative: the sky as it is.
    float hold;      ///< s of game time.
};
// A flicker, a long flash, then a run of shorter ones fading into calm: 9.4 s a loop.
constexpr Step kPattern[] = {{-1, 1},        {kBright, 0.05f}, {kRest, 0.1f}, {kBright, 0.15f},
                             {kRest, 2.75f}, {kBright, 0.2f},  {kRest, 0.2f}, {kBright, 0.2f},
                             {kRest, 0.3f},  {kBright, 0.45f}, {kRest, 4}};
constexpr int kThunderStep = 4;
}  // namespace

void thander_effect::Describe(eng::Fields& f) {
    f("thandersounds", thandersounds);
}

void thander_effect::OnStart() {
    StartRoutine(Lightning());
}

void thander_effect::wait() {
    if (eng::AudioSource* source = thandersounds.Get()) source->Play();
}

void thander_effect::SetExposure(float exposure) {
    WeatherManagerZorv* weather = WeatherManagerZorv::Instance();
    SkyboxMaterial* sky = weather ? weather->skybox() : nullptr;
    if (!sky) return;
    sky->SetFloat("_Exposure", exposure);
    weather->RefreshSky();
}

eng::Routine thander_effect::Lightning() {
    for (;;) {
        for (int i = 0; i < int(std::size(kPattern)); ++i) {
            if (kPattern[i].exposure >= 0) SetExposure(kPattern[i].exposure);
            if (i == kThunderStep) CallLater("wait", kThunderDelay, &thander_effect::wait);
            co_await eng::Seconds(kPattern[i].hold);
        }
    }
}
