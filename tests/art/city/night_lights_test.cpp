/*
 * Runs a scene frame by frame with a bright and a dark sky and checks that the lamp handed to
 * NightLights follows whichever Environment was enabled last.
 */
#include <gtest/gtest.h>

#include "art/city/night_lights.h"
#include "engine/render/renderer.h"
#include "support/scene_fixture.h"

namespace art {
namespace {

TEST(NightLights, FollowTheNewestEnabledSky) {
    eng::test::SceneFixture s;
    s.world.AddModule(std::make_unique<eng::Renderer>());
    auto& day = s.Create("Day").Add<eng::Environment>();
    day.night = 0;
    auto& lamp = s.Create("Lamp").Add<eng::PointLight>();
    auto& lights = s.Create("Lights").Add<NightLights>();
    lights.lights.emplace_back(&lamp);
    s.Frame();
    EXPECT_FALSE(lamp.enabled());

    // Made inactive so that night is already 1 when SetActive enables the sky.
    eng::Object& nightSky = s.CreateInactive("Night");
    nightSky.Add<eng::Environment>().night = 1;
    nightSky.SetActive(true);
    s.Frame();
    EXPECT_TRUE(lamp.enabled());

    // Day enabled again after the night: it is the newest, and the lamps go out.
    day.SetEnabled(false);
    day.SetEnabled(true);
    s.Frame();
    EXPECT_FALSE(lamp.enabled());
    // With no sky left enabled the lamp must stay out.
    nightSky.SetActive(false);
    day.SetEnabled(false);
    s.Frame();
    EXPECT_FALSE(lamp.enabled());
}

}  // namespace
}  // namespace art
