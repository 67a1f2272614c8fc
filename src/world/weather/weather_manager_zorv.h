#pragma once
// The gameplay scene's weather: applies the weather chosen in the menu at once, then steps through a fixed cycle
// of weathers, fading the fog over a few seconds before each new look switches in. It owns the scene's sky, fog,
// the weather particles that follow the camera, the water's colours and the glow of the city's outer boundary.

#include <string>
#include <unordered_map>
#include <vector>

#include "common/economy/weather_type.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class MeshRenderer;
struct Material;
}  // namespace eng
class PlayerManager;
class SkyboxMaterial;
class WeatherData;

class WeatherManagerZorv final : public eng::Component {
public:
    static WeatherManagerZorv* Instance() { return instance_.Get(); }

    std::vector<WeatherData*> weatherPresets;
    eng::Ref<eng::MeshRenderer> waterRender;
    /// Where to find the water when the city builds it at load and waterRender is not set.
    std::string waterObject;
    std::vector<eng::Ref<eng::MeshRenderer>> outerboundryRenders;
    eng::Ref<PlayerManager> player;
    eng::Vec3 particleOffset{0, 10, 0};         ///< m from the camera.
    eng::Vec3 particleRotaionOffset{0, 10, 0};  ///< Degrees added to (0, camera yaw, 0).
    float transitionDuration = 2;               ///< s of game time.
    WeatherData* currentWeather = nullptr;
    eng::Ref<eng::Object> activeParticle;
    float weatherChangeTime = 70;  ///< s of game time; the remote configuration's value replaces it.
    eng::Ref<eng::Object> cam;
    std::vector<WeatherType> cycleOrder{WeatherType::Day, WeatherType::Cloudy, WeatherType::Night};
    int cycleIndex = 0;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void SetWeather(WeatherType type, bool instant);
    void SetWeather(WeatherData* data, bool instant);
    void NextWeather();
    WeatherData* CurrentWeather() const { return currentWeather; }
    WeatherType CurrentWeatherType() const;

    /// The scene's sky: the last preset's, or none before the first one with a sky.
    SkyboxMaterial* skybox() const { return skybox_; }
    /// Writes the sky and the fog into the scene again, after the sky's exposure changed.
    void RefreshSky();

    // The scene's fog.
    bool fog() const { return fog_; }
    eng::Color fogColor() const { return fogColor_; }
    float fogDensity() const { return fogDensity_; }

private:
    void ApplyWeather(WeatherData* data);
    void SetFog(bool on, eng::Color color, float density);
    eng::Object* CurrentCamera();
    eng::Routine CycleWait();
    eng::Routine Transition(WeatherData* target);
    void SetWaterColors(const WeatherData& data);
    void SetBoundaryEmission(bool on);

    static inline eng::Ref<WeatherManagerZorv> instance_;
    SkyboxMaterial* skybox_ = nullptr;
    eng::Color lightTint_{1, 1, 1, 1};
    bool fog_ = false;
    eng::Color fogColor_{0.4f, 0.45f, 0.5f, 1};
    float fogDensity_ = 0.02f;
    /// Each boundary material's own glow, kept while it is switched off.
    std::unordered_map<const eng::Material*, eng::Color> boundaryEmission_;
};
