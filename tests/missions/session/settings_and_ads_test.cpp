/*
 * Runs the settings panel and the timed ad manager in a small scene world and reads their effects
 * from sliders, preferences, audio buses, camera and texts. Both fixtures wire the component's
 * fields by hand and then run a frame, so the component meets them already filled in. The settings
 * panel is opened by a call, which lets a test open it twice over the same preferences, while the
 * ad host is built in the constructor. Countdowns move only when a test steps the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/camera/camera_controller.h"
#include "engine/audio/audio.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "missions/session/setting_manager_zorv.h"
#include "missions/session/timed_ad_manager_zorv.h"
#include "services/remote_config/remote_configuration_setting.h"
#include "support/scene_fixture.h"

namespace {

using namespace OpenWorldZorv;

struct SettingsTest : ::testing::Test {
    eng::test::SceneFixture s;
    eng::Audio* audio = nullptr;
    SettingManagerZorv* settings = nullptr;
    eng::UiSlider* music = nullptr;
    eng::UiSlider* sound = nullptr;
    eng::UiSlider* look = nullptr;
    QM_ThirdPerson::CameraController* camera = nullptr;

    // The audio module belongs to the world, not to the panel, so it is added once here and keeps
    // its bus volumes when a test opens the panel again.
    SettingsTest() { audio = &s.world.AddModule(std::make_unique<eng::Audio>()); }

    // Builds a new panel and camera and overwrites the fixture's pointers, so a test that calls it
    // a second time first destroys the earlier pair.
    void Open() {
        eng::Object& panel = s.Create("Settings");
        music = &s.Create("Music", &panel).Add<eng::UiSlider>();
        sound = &s.Create("Sound", &panel).Add<eng::UiSlider>();
        look = &s.Create("Look", &panel).Add<eng::UiSlider>();
        // The tests put 1.5, 3 and 4.5 on this slider, so its range has to reach beyond 4.5; the
        // two volume sliders keep their own range.
        look->maxValue = 6;
        camera = &s.Create("MainCamera").Add<QM_ThirdPerson::CameraController>();
        settings = &panel.Add<SettingManagerZorv>();
        settings->musicSlider = music;
        settings->soundSlider = sound;
        settings->sensitivitySlider = look;
        // The camera is reached by component and method name, so renaming either one breaks this
        // binding without a compile error. The stored argument is 3, yet a move to 4.5 must
        // deliver 4.5: the raised value takes the place of the argument.
        eng::EventBinding binding;
        binding.target = &camera->object();
        binding.component = "CameraController";
        binding.method = "SetLookSensitivity";
        binding.argument = eng::Value(3.0);
        settings->OnSensitivityChangedEvent.bindings.push_back(binding);
        s.Frame();
    }
};

TEST_F(SettingsTest, AFirstStartShowsTheDefaultsAndStoresOnlyTheSensitivity) {
    float raised = 0;
    Open();
    // Added after the panel has opened, so this listener hears only later moves and `raised` stays
    // 0 until the slider is set.
    settings->OnSensitivityChangedEvent.Add([&](float v) { raised = v; });
    EXPECT_FLOAT_EQ(music->value, 0.2f);
    EXPECT_FLOAT_EQ(sound->value, 1);
    EXPECT_FLOAT_EQ(look->value, 3);
    EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Music), 0.2f);
    EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Effects), 1);
    EXPECT_FALSE(s.world.prefs().HasKey("MusicVolume")) << "putting the values in stores nothing";
    EXPECT_FALSE(s.world.prefs().HasKey("SoundVolume"));
    // The fallback of 0 differs from the expected 3, so a missing key fails the check.
    EXPECT_FLOAT_EQ(s.world.prefs().GetFloat("Sensitivity", 0), 3);
    EXPECT_FLOAT_EQ(camera->lookSensitivity, 3);

    look->SetValue(4.5f);
    EXPECT_FLOAT_EQ(raised, 4.5f);
    EXPECT_FLOAT_EQ(camera->lookSensitivity, 4.5f) << "the bound camera gets the slider's value";
}

TEST_F(SettingsTest, MovingASliderStoresItAtOnceAndTheNextVisitShowsIt) {
    Open();
    music->SetValue(0.6f);
    sound->SetValue(0.25f);
    look->SetValue(1.5f);
    EXPECT_FLOAT_EQ(s.world.prefs().GetFloat("MusicVolume", 0), 0.6f);
    EXPECT_FLOAT_EQ(s.world.prefs().GetFloat("SoundVolume", 0), 0.25f);
    EXPECT_FLOAT_EQ(s.world.prefs().GetFloat("Sensitivity", 0), 1.5f);
    EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Music), 0.6f);
    EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Effects), 0.25f);

    // The sliders are children of the panel and go with it. The frame completes the removal, and
    // the fixture's pointers must not be used again until Open has replaced them.
    s.world.Destroy(settings->object());
    s.world.Destroy(camera->object());
    s.Frame();
    // Moves the bus away from 0.6, so that finding 0.6 after the second opening proves the stored
    // value was applied and not merely left over.
    audio->SetBusVolume(eng::Bus::Music, 1);
    Open();
    EXPECT_FLOAT_EQ(music->value, 0.6f);
    EXPECT_FLOAT_EQ(sound->value, 0.25f);
    EXPECT_FLOAT_EQ(look->value, 1.5f);
    EXPECT_FLOAT_EQ(audio->busVolume(eng::Bus::Music), 0.6f);
    // This camera is a new object, so 1.5 can only have come through the binding while the panel
    // opened.
    EXPECT_FLOAT_EQ(camera->lookSensitivity, 1.5f);
}

// One ad manager with a countdown text and three offer panels, all children of the same host.
struct TimedAdsTest : ::testing::Test {
    eng::test::SceneFixture s;
    TimedAdManagerZorv* ads = nullptr;
    eng::UiText* text = nullptr;
    std::vector<eng::Object*> panels;

    TimedAdsTest() {
        eng::Object& host = s.Create("TimedAds");
        text = &s.Create("Text", &host).Add<eng::UiText>();
        for (int i = 0; i < 3; ++i) {
            panels.push_back(&s.Create("Offer" + std::to_string(i), &host));
            // Offers start hidden, so a panel found active later was switched on by the manager.
            panels.back()->SetActive(false);
        }
        ads = &host.Add<TimedAdManagerZorv>();
        ads->adTimeText = text;
        for (eng::Object* panel : panels)
            ads->TimedBasePanel.emplace_back(panel);
        s.Frame();
    }
    // Gives the index of the active offer, or -1 when none is active. With several active, the
    // highest index wins.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < panels.size(); ++i)
            if (panels[i]->activeSelf()) shown = int(i);
        return shown;
    }
};

TEST_F(TimedAdsTest, RemoteDelaysSetTheFirstAndLaterCountdownsAndNonPositiveOnesFallBackTo100) {
    struct Case {
        float first, later;
        float wantFirst, wantLater;
    };
    // Case one gives a first countdown of 45, and its later delay of 0 is not positive, so the
    // next is 100. Case two turns that round: -1 becomes 100 and 30 is kept. Case three has two
    // usable values and keeps both.
    for (Case c : {Case{45, 0, 45, 100}, Case{-1, 30, 100, 30}, Case{80, 80, 80, 80}}) {
        // Each case gets its own configuration object and destroys it at the end, so the next case
        // cannot read the previous delays.
        eng::Object& config = s.Create("Remote");
        auto& remote = config.Add<RemoteConfigurationSetting>();
        remote.GameplayAdsDealy = c.first;
        remote.GameplayAdsDealy_2 = c.later;
        s.Frame();
        // StartScenario takes the first delay and StartTimer the later one, so the two checks read
        // different remote fields.
        ads->StartScenario();
        EXPECT_FLOAT_EQ(ads->currentTime, c.wantFirst);
        EXPECT_TRUE(ads->isCounting);
        ads->StartTimer();
        EXPECT_FLOAT_EQ(ads->currentTime, c.wantLater);
        s.world.Destroy(config);
        s.Frame();
    }
}

TEST_F(TimedAdsTest, WithoutARemoteConfigurationEveryCountdownIsTheFieldsSixtySeconds) {
    ads->StartScenario();
    EXPECT_FLOAT_EQ(ads->currentTime, 60);
    EXPECT_EQ(text->text, "Ad is Coming in 60s");
    // 60 - 47.8 leaves 12.2, which the text rounds up to 13. The time is a float reduced frame by
    // frame, hence the small tolerance.
    s.Step(47.8);
    EXPECT_NEAR(ads->currentTime, 12.2f, 0.02f);
    EXPECT_EQ(text->text, "Ad is Coming in 13s") << "rounded up";
    // In total 60.1 seconds have now passed. The overshoot is cut off, so the remaining time is
    // exactly 0 and not -0.1.
    s.Step(12.3);
    EXPECT_FALSE(ads->isCounting);
    EXPECT_EQ(ads->currentTime, 0);
    EXPECT_EQ(text->text, "Watch Ad");
    s.Step(5);
    EXPECT_EQ(text->text, "Watch Ad") << "until a button starts the next countdown";
    ads->StartTimer();
    EXPECT_FLOAT_EQ(ads->currentTime, 60);
}

TEST_F(TimedAdsTest, ThePlateStaysHiddenUntilTheCountdownHasTextToShow) {
    eng::Object& plate = s.Create("Plate");
    plate.SetActive(false);
    ads->adTimePlate = &plate;
    s.Step(5);
    EXPECT_FALSE(plate.activeSelf()) << "no countdown runs on a first visit";
    // No frame runs before the checks, so StartScenario itself must switch the plate on and write
    // the first text.
    ads->StartScenario();
    EXPECT_TRUE(plate.activeSelf());
    EXPECT_EQ(text->text, "Ad is Coming in 60s");
}

TEST_F(TimedAdsTest, EachCountdownShowsTheNextOfferInTurnStartingWithTheSecond) {
    ads->StartScenario();
    std::vector<int> shown;
    for (int round = 0; round < 4; ++round) {
        // Just over the 60 seconds, so each round ends its countdown before the offer is read. The
        // indices run 1, 2, then wrap to 0 and reach 1 again.
        s.Step(60.1);
        shown.push_back(Shown());
        ads->StartTimer();
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(TimedAdsTest, WithoutTheAdvertisingFacadeTheCashOfferPaysNothing) {
    // No facade exists in this world, so these calls have nothing to show an ad with and must
    // still return. The frame gives any delayed payment a chance to arrive before the cash is
    // read.
    ads->WatchVideoToGetCash();
    ads->ShowInterAd();
    ads->PlayInterAd();
    s.Frame();
    EXPECT_EQ(s.world.prefs().GetInt("TotalCash", 0), 0);
    ads->ShowLevelCompleteAd();
    EXPECT_TRUE(ads->isCounting) << "this offer also starts the next countdown";
}

}  // namespace
