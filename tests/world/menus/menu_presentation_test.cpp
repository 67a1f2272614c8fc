// The information panel's typing and the loading screen's art.
#include <gtest/gtest.h>

#include "common/audio/sound_manager_zorv.h"
#include "engine/audio/audio.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_text.h"
#include "support/scene_fixture.h"
#include "world/menus/game_info_panel.h"
#include "world/menus/new_loading_screen.h"

namespace {

using eng::test::SceneFixture;

// The whole text, tags included, is set at once and typing only raises visibleCharacters, so the
// text compares equal from the first step.
TEST(GameInfoPanel, TypesTheTextThenShowsNextAndStartsOverWhenShownAgain) {
    SceneFixture s;
    s.world.AddModule(std::make_unique<eng::UiModule>(eng::Vec2(1920, 1080)));
    eng::Object* panel = s.Build(R"({"name": "Info",
        "components": {"GameInfoPanel": {"InfoText": "Text", "NextBtn": "Next", "fullText": "<b>Hi</b> you",
                                         "typingSpeed": 0.1}},
        "children": [{"name": "Text", "components": {"UiText": {}}}, {"name": "Next"}]})");
    auto* text = panel->Find("Text")->Get<eng::UiText>();
    eng::Object* next = panel->Find("Next");
    s.Step(0.1);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(text->text, "<b>Hi</b> you");
    // One step of 0.1 s at 0.1 s a letter may show one letter or two, depending on where the
    // frames fall, hence a range.
    EXPECT_GE(text->visibleCharacters, 1);
    EXPECT_LE(text->visibleCharacters, 2);
    s.Step(0.7);
    // "Hi you" has 6 visible characters, the space included, and needs about 0.6 s; 0.8 s have
    // passed by now.
    EXPECT_EQ(text->visibleCharacters, 6);  // Tags are not typed.
    EXPECT_TRUE(next->activeSelf());

    panel->SetActive(false);
    // Showing the panel again must restart the typing and hide the button, rather than keep the
    // finished state.
    panel->SetActive(true);
    s.Step(0.1);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_LE(text->visibleCharacters, 2);
}

TEST(GameInfoPanel, HiddenMidTextItGivesItsTypingSoundBack) {
    SceneFixture s;
    s.world.AddModule(std::make_unique<eng::UiModule>(eng::Vec2(1920, 1080)));
    s.world.AddModule(std::make_unique<eng::Audio>());
    s.AddContent("clips/Tick", R"({"type": "SoundRecipe", "length": 0.2,
        "layers": [{"wave": "Noise", "length": 0.2}]})");
    s.AddContent("sounds/Typing", R"({"type": "Sound", "_clips": ["clips/Tick"]})");
    auto* sounds = s.Build(R"({"name": "Sounds", "components": {"SoundManagerZorv": {"initialPoolSize": 2}}})")
                       ->Get<OpenWorldZorv::SoundManagerZorv>();
    eng::Object* panel = s.Build(R"({"name": "Info",
        "components": {"GameInfoPanel": {"InfoText": "Text", "NextBtn": "Next", "TypingEffectSound": "sounds/Typing",
                                         "fullText": "A long line to type", "typingSpeed": 0.1}},
        "children": [{"name": "Text", "components": {"UiText": {}}}, {"name": "Next"}]})");
    auto* info = panel->Get<GameInfoPanel>();
    // Three rounds, because a source that was not given back would leave the pool short in a later
    // one. The line has 19 characters and needs about 1.9 s, so hiding after 0.3 s falls in the
    // middle of the typing.
    for (int shown = 0; shown < 3; ++shown) {
        panel->SetActive(true);
        s.Step(0.3);
        ASSERT_TRUE(info->loopingSound.source);
        // One of the two pooled sources is out playing the loop; hiding the panel brings the count
        // back to 2.
        EXPECT_EQ(sounds->sourcePool().size(), 1u);
        panel->SetActive(false);
        EXPECT_FALSE(info->loopingSound.source);
        EXPECT_EQ(sounds->sourcePool().size(), 2u);
    }
}

TEST(NewLoadingScreen, EachShowingShowsTheNextSetInTurn) {
    SceneFixture s;
    // The index is static and outlives a world. From -1 the first showing steps to 0, which is set
    // A, whatever ran before.
    NewLoadingScreen::currentIndex = -1;
    eng::Object* screen = s.Build(R"({"name": "Loading", "active": false,
        "components": {"NewLoadingScreen": {"LoadingSets": ["A", "B"]}},
        "children": [{"name": "A"}, {"name": "B"}]})");
    std::string shown;
    // Three showings of two sets prove the wrap back to A. Both sets are looked at each time, so
    // two shown together would add "AB" and fail.
    for (int i = 0; i < 3; ++i) {
        screen->SetActive(true);
        shown += screen->Find("A")->activeSelf() ? "A" : "";
        shown += screen->Find("B")->activeSelf() ? "B" : "";
        screen->SetActive(false);
    }
    EXPECT_EQ(shown, "ABA");
}

}  // namespace
