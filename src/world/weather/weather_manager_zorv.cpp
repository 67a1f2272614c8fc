/*
 * Changes the scene's weather, on request or on a timer. Requests meet in SetWeather, which
 * applies a preset at once or starts Transition to fade the fog first; both ways end in
 * ApplyWeather, which stores the sky, tint and fog, swaps the particles and starts the next wait
 * of the cycle. The stored sky and fog reach the scene through RefreshSky, which the lightning
 * also calls after changing the exposure. OnLateUpdate then keeps the particles at the camera.
 */
#include "world/weather/weather_manager_zorv.h"

#include <algorithm>
#include <cmath>

#include "common/economy/player_economy_manager.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "services/remote_config/remote_configuration_setting.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"
#include "world/player/player_manager.h"
#include "world/weather/skybox_material.h"
#include "world/weather/weather_data.h"

namespace {
eng::ComponentRegistration<WeatherManagerZorv> registration("WeatherManagerZorv");

// Exponential-squared fog reaches a tenth at 0.325 / density and all but 2 % at 2 / density; the renderer's fog
// runs linearly between a start and an end, so those two distances stand for the density.
constexpr float kFogStartFactor = 0.325f;
constexpr float kFogEndFactor = 2.0f;
constexpr float kNoFog = 1.0e6f;  ///< m: beyond anything drawn.
}  // namespace

void WeatherManagerZorv::Describe(eng::Fields& f) {
    f("weatherPresets", weatherPresets);
    f("waterRender", waterRender);
    f("waterObject", waterObject);
    f("outerboundryRenders", outerboundryRenders);
    f("player", player);
    f("particleOffset", particleOffset, {.unit = "m"});
    f("particleRotaionOffset", particleRotaionOffset, {.unit = "deg"});
    f("transitionDuration", transitionDuration, {.unit = "s", .min = 0});
    f("weatherChangeTime", weatherChangeTime, {.unit = "s"});
    f("cam", cam);
    f("cycleOrder", cycleOrder);
    f("cycleIndex", cycleIndex, {.min = 0});
}

void WeatherManagerZorv::OnCreate() {
    // The first manager stays the shared instance; a later one destroys its whole object and
    // leaves the reference alone.
    if (instance_ && instance_.Get() != this) {
        world().Destroy(object());
        return;
    }
    instance_.Reset(this);
}

void WeatherManagerZorv::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (instance_.Get() == this) instance_.Reset();
}

void WeatherManagerZorv::OnStart() {
    if (RemoteConfigurationSetting* remote = RemoteConfigurationSetting::instance())
        weatherChangeTime = remote->WeatherChangeTime;
    // Checked after the remote value is read, so it covers both sources: 10 becomes 70, 11 stays
    // 11.
    if (weatherChangeTime <= 10) weatherChangeTime = 70;

    if (!waterRender && !waterObject.empty())
        if (eng::Object* water = world().Find(waterObject)) waterRender.Reset(water->Get<eng::MeshRenderer>());

    // The scene's fog as authored, until a preset replaces it.
    if (eng::Environment* environment = world().FindComponent<eng::Environment>()) {
        // These values must be read before SetWeather below, because its RefreshSky overwrites
        // them in the environment.
        fog_ = environment->fogEnd < kNoFog;
        fogColor_ = environment->skyHorizon;
        // The inverse of RefreshSky: an end at 100 m gives a density of 0.02, which later yields
        // 100 m again, with a start at 16.25 m. An end of 0 would divide by zero, so the default
        // density stays.
        fogDensity_ = environment->fogEnd > 0 ? kFogEndFactor / environment->fogEnd : fogDensity_;
    }

    const WeatherType selected = PlayerEconomyManager::SelectedWeatherType;
    if (!weatherPresets.empty()) SetWeather(selected, true);
    auto at = std::find(cycleOrder.begin(), cycleOrder.end(), selected);
    // CycleWait steps before it applies, so the cycle goes on from the selected weather: in the
    // default order Night is 2 and the next step wraps to Day. A type outside the list counts as
    // entry 0.
    cycleIndex = at == cycleOrder.end() ? 0 : int(at - cycleOrder.begin());
    StartRoutine(CycleWait());
}

// During a fade this is still the old weather, since only ApplyWeather changes it.
WeatherType WeatherManagerZorv::CurrentWeatherType() const {
    return currentWeather ? currentWeather->weatherType : WeatherType::Day;
}

void WeatherManagerZorv::SetWeather(WeatherType type, bool instant) {
    // The first preset of the type wins. Without a match the weather and the running routines stay
    // as they are.
    for (WeatherData* preset : weatherPresets)
        if (preset && preset->weatherType == type) return SetWeather(preset, instant);
    eng::log::Warning("WeatherManagerZorv: No preset found for {}", eng::NameOf(type));
}

void WeatherManagerZorv::SetWeather(WeatherData* data, bool instant) {
    if (!data || data == currentWeather) return;
    // An unfinished fade has to end here, or it would go on writing its fog and apply its own
    // preset over this one.
    StopAllRoutines();
    if (instant)
        ApplyWeather(data);
    else
        StartRoutine(Transition(data));
}

void WeatherManagerZorv::NextWeather() {
    if (weatherPresets.empty()) return;
    auto at = std::find(weatherPresets.begin(), weatherPresets.end(), currentWeather);
    // A current weather that is not in the list, such as none at all, leads to the first preset.
    // With three presets, index 2 gives 3 % 3 = 0.
    size_t next = at == weatherPresets.end() ? 0 : size_t(at - weatherPresets.begin() + 1) % weatherPresets.size();
    SetWeather(weatherPresets[next], false);
}

void WeatherManagerZorv::ApplyWeather(WeatherData* data) {
    currentWeather = data;
    // The sky and the tint are stored before SetFog, because its RefreshSky writes them into the
    // scene.
    if (data->skybox) skybox_ = data->skybox;
    if (!data->lightmaps.lightmapColors.empty()) lightTint_ = data->lightmaps.lightmapColors.front();
    // Turning the fog off keeps its last colour and density, and the next Transition fades from
    // them.
    if (data->enableFog)
        SetFog(true, data->fogColor, data->fogDensity);
    else
        SetFog(false, fogColor_, fogDensity_);

    // The old particles go even when the new preset has none or its template yields no object.
    if (activeParticle) world().Destroy(*activeParticle);
    activeParticle.Reset();
    if (!data->particlePrefab.empty()) {
        eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
        eng::Object* copy = content ? content->Instantiate(data->particlePrefab) : nullptr;
        if (copy) {
            activeParticle.Reset(copy);
            if (!cam) cam.Reset(CurrentCamera());
            std::vector<eng::ParticleSystem*> systems;
            copy->GetAllInChildren(systems, true);
            for (eng::ParticleSystem* system : systems)
                system->Play();
        }
    }

    SetWaterColors(*data);
    SetBoundaryEmission(data->enableOuterBoundryEmission);
    StartRoutine(CycleWait());
}

void WeatherManagerZorv::SetFog(bool on, eng::Color color, float density) {
    fog_ = on;
    fogColor_ = color;
    fogDensity_ = density;
    RefreshSky();
}

void WeatherManagerZorv::RefreshSky() {
    eng::Environment* environment = world().FindComponent<eng::Environment>();
    if (!environment) return;
    // With fog on, its colour replaces the sky's horizon, so the distance and the horizon match.
    // Without a sky only the horizon colour is written.
    if (skybox_)
        skybox_->ApplyTo(*environment, world().FindComponent<eng::Sun>(), lightTint_, fog_ ? &fogColor_ : nullptr);
    else if (fog_)
        environment->skyHorizon = fogColor_;
    // Fog that is on with a density of 0 takes the other branch, which avoids a division by zero.
    if (fog_ && fogDensity_ > 0) {
        environment->fogStart = kFogStartFactor / fogDensity_;
        environment->fogEnd = kFogEndFactor / fogDensity_;
    } else {
        environment->fogStart = kNoFog;
        environment->fogEnd = kNoFog;
    }
}

eng::Object* WeatherManagerZorv::CurrentCamera() {
    PlayerVehicleSwitchManagerZorv* switcher = PlayerVehicleSwitchManagerZorv::instance();
    eng::Camera* camera = switcher ? switcher->CurrentCamera() : nullptr;
    return camera ? &camera->object() : nullptr;
}

eng::Routine WeatherManagerZorv::CycleWait() {
    for (;;) {
        co_await eng::Seconds(weatherChangeTime);
        if (cycleOrder.empty()) continue;
        // Counts from the cycle's own index, not from the current weather, so NextWeather does not
        // move the place in the cycle.
        cycleIndex = (cycleIndex + 1) % int(cycleOrder.size());
        SetWeather(cycleOrder[size_t(cycleIndex)], false);
    }
}

eng::Routine WeatherManagerZorv::Transition(WeatherData* target) {
    // Copied once, because SetFog overwrites the members on each frame of the fade. A fade that
    // replaces an unfinished one starts from the fog reached so far.
    const eng::Color fromColor = fogColor_;
    const float fromDensity = fogDensity_;
    float timer = 0;
    while (timer < transitionDuration) {
        timer += world().time().deltaTime;
        // A target without fog still waits out the duration; the old fog stays until ApplyWeather
        // switches it off.
        if (target->enableFog) {
            float t = std::clamp(transitionDuration > 0 ? timer / transitionDuration : 1.0f, 0.0f, 1.0f);
            // Eases in and out: 0.5 s into a 2 s fade t is 0.25 and s is 0.0625 * 2.5, about 0.16;
            // halfway both are 0.5.
            float s = t * t * (3 - 2 * t);
            eng::Color c{fromColor.r + (target->fogColor.r - fromColor.r) * s,
                         fromColor.g + (target->fogColor.g - fromColor.g) * s,
                         fromColor.b + (target->fogColor.b - fromColor.b) * s,
                         fromColor.a + (target->fogColor.a - fromColor.a) * s};
            SetFog(true, c, fromDensity + (target->fogDensity - fromDensity) * s);
        }
        co_await eng::NextFrame();
    }
    // Sky, particles, water and boundary glow switch here in one step. A duration of 0 skips the
    // loop and comes straight here.
    ApplyWeather(target);
}

void WeatherManagerZorv::SetWaterColors(const WeatherData& data) {
    eng::MeshRenderer* water = waterRender.Get();
    if (!water || !water->material) return;
    // One material serves every piece of the sea, so recolouring it recolours them all. The shallow colour tints
    // the water's body; the deep colour is kept as the material's second colour, which the water does not draw.
    auto& material = const_cast<eng::Material&>(*water->material);
    material.color = data.waterShallowColor;
    material.patternColor = data.waterDeepColor;
}

void WeatherManagerZorv::SetBoundaryEmission(bool on) {
    for (const eng::Ref<eng::MeshRenderer>& ref : outerboundryRenders) {
        eng::MeshRenderer* boundary = ref.Get();
        if (!boundary || !boundary->material) continue;
        auto& material = const_cast<eng::Material&>(*boundary->material);
        // Stores the glow only the first time a material is seen. Storing it again after a
        // switch-off would keep black and lose the glow, also when several renderers share one
        // material.
        auto kept = boundaryEmission_.try_emplace(&material, material.emission).first;
        material.emission = on ? kept->second : eng::Color{0, 0, 0, kept->second.a};
    }
}

void WeatherManagerZorv::OnLateUpdate() {
    if (!activeParticle || !player) return;
    // The camera in use may change, so it is asked for each frame; when there is none, the last
    // known one serves.
    if (eng::Object* current = CurrentCamera()) cam.Reset(current);
    if (!cam) return;
    eng::Transform& camera = cam->transform();
    float yaw = camera.eulerAngles().y;
    // The offset is added as it is, not turned with the camera, so the default stays 10 m up
    // wherever the camera looks.
    activeParticle->transform().SetPosition(camera.position() + particleOffset);
    // Only the camera's yaw is followed, so looking up or down does not tilt the particles. With
    // the default offset a yaw of 90 gives 100.
    activeParticle->transform().SetRotation(
        eng::Euler({particleRotaionOffset.x, yaw + particleRotaionOffset.y, particleRotaionOffset.z}));
}
