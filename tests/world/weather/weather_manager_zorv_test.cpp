/*
 * Drives the weather manager through whole cycles of simulated time and compares its state with
 * the scene's environment, sky material and rain object. The fixture registers the presets and
 * skies as content, and Load picks the starting weather, builds a scene and fetches the manager
 * and environment that the tests then read. The chosen weather is a static that outlives a scene,
 * so it has to be set before loading and is put back after each test. Step lengths sit just before
 * or after a change, so they depend on the wait and fade times.
 */
#include "world/weather/weather_manager_zorv.h"

#include <gtest/gtest.h>

#include "common/economy/player_economy_manager.h"
#include "engine/platform/log.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/scene_fixture.h"
#include "world/weather/skybox_material.h"
#include "world/weather/thander_effect.h"
#include "world/weather/weather_data.h"

namespace {

using eng::test::SceneFixture;

// PERIOD is a placeholder that Load must replace before the text is parsed. The preset order
// matches the cycle: Day 0, Cloudy 1, Night 2.
constexpr const char* kPresets = R"({"objects": [
    {"name": "Sun", "components": {"Sun": {}, "Environment": {"fogStart": 100, "fogEnd": 500}}},
    {"name": "Weather", "components": {"WeatherManagerZorv": {
        "weatherPresets": ["w/Day", "w/Cloudy", "w/Night"], "weatherChangeTime": PERIOD}}}]})";

struct WeatherTest : ::testing::Test {
    SceneFixture s;
    WeatherManagerZorv* weather = nullptr;
    eng::Environment* air = nullptr;

    void SetUp() override {
        s.AddContent("w/DaySky", R"({"type": "SkyboxMaterial", "stars": 0})");
        s.AddContent("w/NightSky", R"({"type": "SkyboxMaterial", "stars": 1, "night": 1})");
        s.AddContent("w/GreySky", R"({"type": "SkyboxMaterial", "skyTop": [0.4, 0.4, 0.4, 1], "clouds": 0.9})");
        s.AddContent("w/Day", R"({"type": "WeatherData", "weatherType": "Day", "skybox": "w/DaySky",
            "enableFog": true, "fogColor": [1, 1, 1, 1], "fogDensity": 0.004})");
        s.AddContent("w/Night", R"({"type": "WeatherData", "weatherType": "Night", "skybox": "w/NightSky",
            "enableFog": true, "fogColor": [0, 0, 0, 1], "fogDensity": 0.002})");
        s.AddContent("w/Cloudy", R"({"type": "WeatherData", "weatherType": "Cloudy", "skybox": "w/GreySky",
            "particlePrefab": "w/Rain", "enableFog": false})");
        s.AddContent("w/Rain", R"({"name": "Rain", "components": {"thander_effect": {}}})");
    }
    void TearDown() override { PlayerEconomyManager::SelectedWeatherType = WeatherType::Day; }

    // The period is text because it is pasted into the scene. Both pointers belong to the loaded
    // scene, so they are fetched anew on each call, after a frame has let the components start.
    void Load(WeatherType chosen, const char* period = "70") {
        PlayerEconomyManager::SelectedWeatherType = chosen;
        std::string scene = kPresets;
        scene.replace(scene.find("PERIOD"), 6, period);
        ASSERT_TRUE(s.LoadScene(std::string("Weathers") + period, scene));  // one name a text: scenes are cached
        s.Frame();
        weather = WeatherManagerZorv::Instance();
        air = s.world.FindComponent<eng::Environment>();
        ASSERT_TRUE(weather && air);
    }
    WeatherType Current() const { return weather->CurrentWeatherType(); }
};

TEST_F(WeatherTest, TheChosenWeatherAppliesAtOnceAndTheCycleMovesOnAfterEachFade) {
    Load(WeatherType::Night);
    EXPECT_EQ(Current(), WeatherType::Night);
    EXPECT_EQ(air->stars, 1);
    // The fog's end comes from the preset's density, 2 / 0.002 = 1000, and replaces the 500
    // declared in the scene.
    EXPECT_FLOAT_EQ(air->fogEnd, 2 / 0.002f);
    EXPECT_EQ(weather->cycleIndex, 2);

    // The first change starts at 70 s and lands 2 s later; each later one 72 s after the last.
    s.Step(69.9);
    EXPECT_EQ(Current(), WeatherType::Night);
    s.Step(1.0);
    EXPECT_EQ(Current(), WeatherType::Night) << "fading";
    // Night's fog is black, so any red shows that the blend towards Day's white is under way.
    EXPECT_GT(weather->fogColor().r, 0.0f);
    s.Step(1.2);
    EXPECT_EQ(Current(), WeatherType::Day);
    EXPECT_EQ(air->stars, 0);
    EXPECT_EQ(weather->cycleIndex, 0);
    EXPECT_EQ(s.world.Find("Rain"), nullptr);

    // 72.1 s have run so far. This step ends at 143.9 s, just short of the landing at 144 s, and
    // the next one passes it.
    s.Step(71.8);
    EXPECT_EQ(Current(), WeatherType::Day);
    s.Step(0.4);
    EXPECT_EQ(Current(), WeatherType::Cloudy);
    EXPECT_NE(s.world.Find("Rain"), nullptr) << "the rain comes with the cloudy sky";
}

TEST_F(WeatherTest, AFoglessWeatherKeepsTheOldFogUntilItLandsAndTheRainLeavesWithIt) {
    Load(WeatherType::Cloudy);
    ASSERT_NE(s.world.Find("Rain"), nullptr);
    EXPECT_FALSE(weather->fog());
    // With false the change fades over 2 s instead of landing at once, so the checks at 1.0 s and
    // 2.1 s fall on either side of the landing.
    weather->SetWeather(WeatherType::Day, false);
    s.Step(1.0);
    // Halfway through the smoothstep the colour is halfway from the scene's haze (0.66) to the day's white.
    EXPECT_TRUE(weather->fog());
    EXPECT_NEAR(weather->fogColor().r, 0.83f, 0.02f);
    s.Step(1.1);
    EXPECT_EQ(Current(), WeatherType::Day);
    // The rain object is looked up a frame after the landing, once its removal has gone through.
    s.Frame();
    EXPECT_EQ(s.world.Find("Rain"), nullptr);

    weather->SetWeather(WeatherType::Cloudy, false);
    // Day's value, 2 / 0.004 = 500, must hold through the fade at 1.9 s. Only the landing pushes
    // the fog out of sight.
    const float fogEnd = air->fogEnd;
    s.Step(1.9);
    EXPECT_EQ(air->fogEnd, fogEnd) << "no fade towards a fogless weather";
    s.Step(0.2);
    EXPECT_FALSE(weather->fog());
    EXPECT_GT(air->fogStart, 10000.0f);
}

TEST_F(WeatherTest, ShortPeriodsFallBackToSeventySeconds) {
    struct Case {
        const char* period;
        float expected;
    };
    // The limit itself counts as too short: 10 becomes 70, while 11 is kept.
    for (Case c : {Case{"5", 70}, Case{"10", 70}, Case{"11", 11}}) {
        if (eng::Object* old = s.world.Find("Weather")) {
            // The previous round's manager has to be gone before the next load, since Load finds
            // the manager through Instance(). The frame lets the removal finish.
            s.world.Destroy(*old);
            s.Frame();
        }
        Load(WeatherType::Day, c.period);
        EXPECT_EQ(weather->weatherChangeTime, c.expected) << c.period;
    }
}

TEST_F(WeatherTest, AMissingPresetIsLoggedAndTheCycleStepsOver) {
    std::vector<std::string> warnings;
    int sink = eng::log::AddSink([&](eng::log::Level level, std::string_view line) {
        if (level == eng::log::Level::Warning) warnings.emplace_back(line);
    });
    Load(WeatherType::Day);
    // Only the preset is removed, not the step in the cycle: the manager still asks for Cloudy by
    // type, fails to find it and warns once.
    weather->weatherPresets.erase(weather->weatherPresets.begin() + 1);  // no Cloudy
    s.Step(70.1);
    // The sink holds a reference to the local vector, so it is removed before the ASSERT, which
    // would leave the test early on failure.
    eng::log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("WeatherManagerZorv: No preset found for Cloudy"), std::string::npos);
    // The second of the two start waits steps on to Night in the same frame.
    s.Step(2.1);
    EXPECT_EQ(Current(), WeatherType::Night);
}

TEST_F(WeatherTest, LightningFlashesTheCurrentSkyInItsPattern) {
    Load(WeatherType::Cloudy);
    SkyboxMaterial* sky = weather->skybox();
    ASSERT_NE(sky, nullptr);
    const float restTop = 0.4f;
    struct Moment {
        double at;  ///< s since the rain arrived
        float exposure;
    };
    double now = 0;
    // Within one round the sky flashes around 1.02, 1.2 and 4.2 s and rests at 0.5 between them.
    // The last entry repeats the first flash 9.4 s later, when the pattern starts again.
    for (Moment m : {Moment{0.5, 0.5f}, Moment{1.02, 0.85f}, Moment{1.1, 0.5f}, Moment{1.2, 0.85f}, Moment{2.0, 0.5f},
                     Moment{4.2, 0.85f}, Moment{5.6, 0.5f}, Moment{9.4 + 1.02, 0.85f}}) {
        // The moments are absolute, so each step covers only the gap since the last one: 0.5, then
        // 0.52, then 0.08. All end by 10.42 s, well before the first weather change.
        s.Step(m.at - now);
        now = m.at;
        EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), m.exposure) << m.at;
        // The sky's top colour scales with exposure relative to the resting 0.5, so a flash gives
        // 0.4 * 0.85 / 0.5 = 0.68.
        EXPECT_NEAR(air->skyTop.r, restTop * m.exposure / 0.5f, 1e-4f) << "the whole sky brightens";
    }
}

TEST_F(WeatherTest, TheIslandsEdgeGlowsOnlyInAWeatherThatLightsIt) {
    s.AddContent("art/Palette", R"({"type": "Palette", "colors": [{"name": "white", "color": [1, 1, 1]},
                                                                  {"name": "offWhite", "color": [0.9, 0.9, 0.9]}]})");
    s.AddContent("w/Glow", R"({"type": "Material", "emission": [0.1, 0.8, 1, 1]})");
    // This night preset is the only one that asks for edge emission. Day leaves the setting out,
    // which is what makes the edge go dark.
    s.AddContent("w/NightLit", R"({"type": "WeatherData", "weatherType": "Night", "skybox": "w/NightSky",
        "enableOuterBoundryEmission": true})");
    PlayerEconomyManager::SelectedWeatherType = WeatherType::Night;
    // The edge is a block whose renderer is declared in the scene, so that the weather can be pointed at it.
    ASSERT_TRUE(s.LoadScene("Edge", R"({"objects": [
        {"name": "Sun", "components": {"Sun": {}, "Environment": {}}},
        {"name": "Edge", "components": {"MeshRenderer": {},
            "Block": {"size": [40, 0.05, 0.2], "color": "white", "capHeight": 0, "material": "w/Glow"}}},
        {"name": "Weather", "components": {"WeatherManagerZorv": {
            "weatherPresets": ["w/Day", "w/Cloudy", "w/NightLit"], "outerboundryRenders": ["Edge"]}}}]})"));
    s.Frame();
    auto* edge = s.world.Find("Edge")->Get<eng::MeshRenderer>();
    ASSERT_TRUE(edge->mesh && edge->material) << "the block fills the declared renderer";
    EXPECT_EQ(edge->material->emission, (eng::Color{0.1f, 0.8f, 1, 1})) << "lit at night";
    s.Step(72.1);
    ASSERT_EQ(WeatherManagerZorv::Instance()->CurrentWeatherType(), WeatherType::Day);
    EXPECT_EQ(edge->material->emission, (eng::Color{0, 0, 0, 1})) << "dark by day";
    // Two more changes of 72 s each: Cloudy lands at 144 s and Night at 216 s, just before this
    // step ends at 216.1 s.
    s.Step(144);
    ASSERT_EQ(WeatherManagerZorv::Instance()->CurrentWeatherType(), WeatherType::Night);
    EXPECT_EQ(edge->material->emission, (eng::Color{0.1f, 0.8f, 1, 1})) << "and lit again the next night";
}

}  // namespace
