/*
 * Builds a small menu from JSON and drives its manager through cash changes, panel switches,
 * weather picks and outgoing links. Cash and the picked weather are kept in PlayerEconomyManager
 * rather than in the menu, so the tests change or read them there and compare the menu's labels
 * with them. A frame runs after the build and before the manager is called.
 */
#include "world/menus/main_menu_manager_zorv.h"

#include <gtest/gtest.h>

#include "common/economy/player_economy_manager.h"
#include "engine/ui/ui_text.h"
#include "services/local/local_platform.h"
#include "support/scene_fixture.h"

namespace {

using eng::test::SceneFixture;

// Home starts shown and the other two panels hidden, so a switch changes both the old panel and
// the new one. The component finds labels and panels by child name: rename a child in both places.
constexpr const char* kMenu = R"({
    "name": "Menu",
    "components": {"MainMenuManagerZorv": {"CashTexts": ["Top", "Shop"], "ExplorerPanel": "Modes",
                                           "Panels": ["Home", "Modes", "Heroes"]}},
    "children": [{"name": "Top", "components": {"UiText": {}}}, {"name": "Shop", "components": {"UiText": {}}},
                 {"name": "Home"}, {"name": "Modes", "active": false}, {"name": "Heroes", "active": false}]})";

// Neither lookup is checked, so the label must name a child that has a UiText.
std::string Text(eng::Object* menu, const char* label) {
    return menu->Find(label)->Get<eng::UiText>()->text;
}

TEST(MainMenu, EveryCashLabelFollowsTheTotalWhoeverChangesIt) {
    SceneFixture s;
    // Paid in before the menu exists, so the 120 below proves that the label picks up an earlier
    // total.
    PlayerEconomyManager::UpdateCash(s.world, 120);
    eng::Object* menu = s.Build(kMenu);
    s.Frame();
    EXPECT_EQ(Text(menu, "Top"), "120");
    PlayerEconomyManager::UpdateCash(s.world, 250);  // A daily reward, a skin, a video.
    // No frame runs in between: the labels change within the call, 120 + 250 = 370.
    EXPECT_EQ(Text(menu, "Top"), "370");
    EXPECT_EQ(Text(menu, "Shop"), "370");
    menu->Get<MainMenuManagerZorv>()->OnCashVideoWatched();
    // The video is worth 50, so 370 becomes 420.
    EXPECT_EQ(Text(menu, "Shop"), "420");

    s.world.Destroy(*menu);
    s.Frame();
    EXPECT_EQ(MainMenuManagerZorv::instance(), nullptr);
    PlayerEconomyManager::UpdateCash(s.world, 10);  // No handler left on a destroyed menu.
    EXPECT_EQ(PlayerEconomyManager::CurrentCash(s.world), 430);
}

TEST(MainMenu, PanelsShowOneAtATimeAndTheWeatherWaitsForTheNextRun) {
    SceneFixture s;
    eng::Object* menu = s.Build(kMenu);
    auto* manager = menu->Get<MainMenuManagerZorv>();
    s.Frame();
    manager->MainMenuPlayBtn();
    EXPECT_FALSE(menu->Find("Home")->activeSelf());
    EXPECT_TRUE(menu->Find("Modes")->activeSelf());
    manager->OpenPanel(menu->Find("Heroes"));
    EXPECT_FALSE(menu->Find("Modes")->activeSelf());
    EXPECT_TRUE(menu->Find("Heroes")->activeSelf());

    manager->SelectNightWeather();
    EXPECT_EQ(PlayerEconomyManager::SelectedWeatherType, WeatherType::Night);
    manager->SelectCloudyWeather();
    EXPECT_EQ(PlayerEconomyManager::SelectedWeatherType, WeatherType::Cloudy);
    manager->SelectDayWeather();
    EXPECT_EQ(PlayerEconomyManager::SelectedWeatherType, WeatherType::Day);
}

TEST(MainMenu, RatingOpensTheStoresWebPageAsTheAppAddressIsNoWebPage) {
    SceneFixture s;
    auto& platform = s.Create("Platform").Add<services::local::LocalPlatform>();
    platform.openLinks = false;
    eng::Object* menu = s.Build(kMenu);
    s.Frame();
    menu->Get<MainMenuManagerZorv>()->RateUs();
    EXPECT_EQ(platform.lastOpenedUrl, "https://play.google.com/store/apps/details?id=city.zorv.game");
    // A file address is refused. The last address stays the one RateUs left, which is why that
    // call comes first.
    menu->Get<MainMenuManagerZorv>()->OpenLink("file:///etc/passwd");
    EXPECT_EQ(platform.lastOpenedUrl, "https://play.google.com/store/apps/details?id=city.zorv.game");
}

}  // namespace
