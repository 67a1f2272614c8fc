/*
 * Covers the start of the game and the consent form that goes with it. The boot part wakes a
 * bootstrapper with its panels wired up and follows it from the privacy notice, or past it when
 * consent is stored, to the loading screen. The consent part runs a flow against a local consent
 * service, which takes some frames to update, load and show its form. Both parts keep the player's
 * answer in the world's preferences, so a test that plays a returning player writes it there
 * before the start.
 */
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/ui_text.h"
#include "services/ads/ads_manager.h"
#include "services/local/consent_service.h"
#include "services/remote_config/remote_configuration_setting.h"
#include "services/startup/game_boot_strapper.h"
#include "services/startup/gdprs.h"
#include "support/log_capture.h"
#include "support/services_fixture.h"

namespace {

using services::local::ConsentService;
using services::local::ConsentStatus;

struct BootFixture : services::test::ServicesFixture {
    BootFixture() {
        // The notice begins hidden and the console visible, the opposite of what a first start
        // should leave, so the checks can tell that the bootstrapper set both.
        notice = &CreateInactive("Notice");
        console = &Create("Console");
        title = &Create("Title").Add<eng::UiText>();
    }
    // The object stays inactive while its references are filled in, because activating it wakes
    // the component, which uses them at once.
    GameBootStrapper& Boot() {
        eng::Object& object = CreateInactive("Boot");
        auto& boot = object.Add<GameBootStrapper>();
        boot.privacyPolicyPanel = notice;
        boot.Debugger = console;
        boot.GameNameText = title;
        boot.NextSceneName = "Menu";
        object.SetActive(true);
        return boot;
    }
    eng::Object* notice = nullptr;
    eng::Object* console = nullptr;
    eng::UiText* title = nullptr;
};

TEST(StartUp, AFreshProfileWaitsOnTheNoticeAndAcceptingStoresConsentThenLoads) {
    BootFixture s;
    auto& boot = s.Boot();
    s.Frame();
    EXPECT_EQ(GameBootStrapper::instance(), &boot);
    EXPECT_TRUE(s.notice->activeSelf());
    EXPECT_FALSE(s.console->activeSelf());
    EXPECT_TRUE(s.local->screenNeverSleeps);
    // Eight seconds pass without an answer: nothing loads and no consent is stored, so waiting
    // never counts as accepting.
    s.Step(8);
    EXPECT_FALSE(eng::LoadingScreen::Of(s.world).busy());
    EXPECT_EQ(s.world.prefs().GetInt("ConsentAd", 0), 0);

    // One call stores the consent, hides the notice and starts loading the scene given in
    // NextSceneName, with no frame needed in between.
    boot.UserSplashScreen();
    EXPECT_EQ(s.world.prefs().GetInt("ConsentAd", 0), 1);
    EXPECT_FALSE(s.notice->activeSelf());
    auto& loading = eng::LoadingScreen::Of(s.world);
    EXPECT_TRUE(loading.busy());
    EXPECT_EQ(loading.scene(), "Menu");
    s.Step(5.9);
    EXPECT_TRUE(loading.busy());  // The loading screen lasts its 6 s.
}

TEST(StartUp, AReturningPlayerGoesStraightToLoadingWithoutTheNotice) {
    BootFixture s;
    s.world.prefs().SetInt("ConsentAd", 1);
    s.Boot();
    // Slowed down after the bootstrapper woke, so the 1 found below was set during its first
    // frame.
    s.world.time().timeScale = 0.01f;
    s.Frame();
    EXPECT_FALSE(s.notice->activeSelf());
    EXPECT_EQ(s.world.time().timeScale, 1);
    EXPECT_TRUE(eng::LoadingScreen::Of(s.world).busy());
}

TEST(StartUp, ShowsTheProductNameAndTheConsoleOnlyWhenTheRemoteSwitchSaysSo) {
    BootFixture s;
    s.local->productName = "Zorv Test";
    auto& boot = s.Boot();
    // Already filled in on waking, before a frame has run.
    EXPECT_EQ(s.title->text, "Zorv Test");
    s.Frame();
    boot.UpdateDebugger();  // No configuration yet: hidden.
    EXPECT_FALSE(s.console->activeSelf());
    auto& config = s.Create("Config").Add<RemoteConfigurationSetting>();
    // The configuration registers itself when it starts, so a frame must pass before the
    // bootstrapper can find it.
    s.Frame();
    config.EnableDebugger = true;
    boot.UpdateDebugger();
    EXPECT_TRUE(s.console->activeSelf());
    config.EnableDebugger = false;
    boot.UpdateDebugger();
    EXPECT_FALSE(s.console->activeSelf());
}

TEST(StartUp, ThePrivacyButtonOpensTheRemoteLinkAndDoesNothingWithoutConfiguration) {
    BootFixture s;
    auto& boot = s.Boot();
    boot.PrivacyOpen();
    EXPECT_EQ(s.local->lastOpenedUrl, "");
    auto& config = s.Create("Config").Add<RemoteConfigurationSetting>();
    s.Frame();
    config.privacyLink = "https://zorv.example/privacy";
    boot.PrivacyOpen();
    EXPECT_EQ(s.local->lastOpenedUrl, "https://zorv.example/privacy");
}

struct ConsentFixture : services::test::ServicesFixture {
    ConsentFixture() {
        form = &CreateInactive("Form");
        consent = &Create("Consent").Add<ConsentService>();
        consent->formPanel = form;
    }
    // Called last in each test, once the service has been set up. The debug geography takes effect
    // only if this id equals the service's deviceHashedId.
    GDPRS& Flow() {
        auto& flow = Create("Flow").Add<GDPRS>();
        flow.testDeviceHashedId = "9FE18ED727BD22BCCC49013B98173048";
        return flow;
    }
    eng::Object* form = nullptr;
    ConsentService* consent = nullptr;
    eng::test::LogCapture errors;
};

TEST(Consent, TheFormShowsWhileConsentIsRequiredAndAnAnswerEndsItForGood) {
    ConsentFixture s;
    s.consent->inConsentArea = true;
    s.Flow();
    s.Frames(4);
    EXPECT_TRUE(s.consent->formShown());
    EXPECT_TRUE(s.form->activeSelf());
    EXPECT_EQ(s.consent->lastRequest().debugGeography, "EEA");
    EXPECT_FALSE(s.consent->lastRequest().tagForUnderAgeOfConsent);

    // A refusal is an answer too: the status becomes Obtained and 0 is stored. The fallback of -1
    // in the check below tells that 0 from no answer at all.
    s.consent->Refuse();
    s.Frames(4);
    EXPECT_FALSE(s.consent->formShown());
    EXPECT_EQ(s.consent->status(), ConsentStatus::Obtained);
    EXPECT_EQ(s.world.prefs().GetInt(ConsentService::kAnswerKey, -1), 0);
    EXPECT_TRUE(s.errors.errors.empty()) << s.errors.Errors();
}

TEST(Consent, TheDebugGeographyCountsOnlyForTheTestDevice) {
    for (std::string device :
         {std::string("9FE18ED727BD22BCCC49013B98173048"), std::string("00000000000000000000000000000000")}) {
        ConsentFixture s;
        s.consent->deviceHashedId = device;
        s.Flow();
        s.Frames(4);
        // The area switch is left alone here, so only the debug geography can bring the form up,
        // and it does so just for the id that starts with 9.
        EXPECT_EQ(s.consent->formShown(), device[0] == '9') << device;
    }
}

TEST(Consent, OutsideTheAreaOrWithoutAFormNothingShows) {
    ConsentFixture s;
    s.consent->inConsentArea = true;
    // Consent is required but there is no form to load; the flow ends quietly instead of logging
    // an error.
    s.consent->formAvailable = false;
    s.Flow();
    s.Frames(4);
    EXPECT_FALSE(s.consent->formShown());
    EXPECT_TRUE(s.errors.errors.empty());
}

TEST(Consent, EachFailingStepIsLoggedAndEndsTheFlow) {
    // Turns 0, 1 and 2 break the update, the load and the show, in the order the flow reaches
    // them.
    for (int step = 0; step < 3; ++step) {
        ConsentFixture s;
        s.consent->inConsentArea = true;
        (step == 0 ? s.consent->updateError : step == 1 ? s.consent->loadError : s.consent->showError) = "broken";
        s.Flow();
        s.Frames(6);
        EXPECT_FALSE(s.consent->formShown()) << step;
        // Exactly one error: once a step has failed, no later step adds its own.
        ASSERT_EQ(s.errors.errors.size(), 1u) << step << s.errors.Errors();
        EXPECT_NE(s.errors.errors[0].find("broken"), std::string::npos);
    }
}

TEST(Consent, AnAnsweredFormIsRememberedAcrossRuns) {
    ConsentFixture s;
    s.consent->inConsentArea = true;
    s.world.prefs().SetInt(ConsentService::kAnswerKey, 1);
    s.Flow();
    s.Frames(4);
    EXPECT_FALSE(s.consent->formShown());
    EXPECT_EQ(s.consent->status(), ConsentStatus::Obtained);
}

}  // namespace

namespace {

TEST(StartUp, TheFacadesDebugConsoleStepReachesTheControllerOnlyWhileItLives) {
    BootFixture s;
    auto& boot = s.Boot();
    auto& config = s.Create("Config").Add<RemoteConfigurationSetting>();
    s.Frame();
    config.EnableDebugger = true;
    // The hook is static and is filled in by the bootstrapper; it is checked first because the
    // next line calls it.
    ASSERT_TRUE(Ads_Manager::updateDebugger);
    Ads_Manager::updateDebugger();
    EXPECT_TRUE(s.console->activeSelf());
    s.world.Destroy(boot.object());
    s.Frame();
    // The hook outlives the world, so it has to be emptied with its controller, or a later call
    // would reach a destroyed object.
    EXPECT_FALSE(Ads_Manager::updateDebugger);
}

}  // namespace
