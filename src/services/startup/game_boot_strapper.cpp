/*
 * Runs the first scene: it checks the stored consent, shows the privacy panel if there is none,
 * and otherwise goes straight on to the next scene. Accepting the panel takes the same path
 * through UserSplashScreen. Meanwhile the controller lends Ads_Manager a hook that shows or hides
 * the debug console, and takes it back when destroyed.
 */
#include "services/startup/game_boot_strapper.h"

#include "engine/data/fields.h"
#include "engine/platform/prefs.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/loading_screen.h"
#include "engine/ui/ui_text.h"
#include "services/ads/ads_manager.h"
#include "services/local/local_platform.h"
#include "services/remote_config/remote_configuration_setting.h"

namespace {
eng::ComponentRegistration<GameBootStrapper> registration("GameBootStrapper");

eng::Ref<GameBootStrapper>& Registered() {
    static eng::Ref<GameBootStrapper> instance;
    return instance;
}
}  // namespace

GameBootStrapper* GameBootStrapper::instance() {
    return Registered().Get();
}

void GameBootStrapper::Describe(eng::Fields& f) {
    f("privacyPolicyPanel", privacyPolicyPanel);
    f("GameNameText", GameNameText);
    f("Debugger", Debugger);
    f("NextSceneName", NextSceneName);
    f("SceneLoadTime", SceneLoadTime, {.unit = "s", .min = 0});
    f.Method("UserSplashScreen", &GameBootStrapper::UserSplashScreen);
    f.Method("PrivacyOpen", &GameBootStrapper::PrivacyOpen);
    f.Method("UpdateDebugger", &GameBootStrapper::UpdateDebugger);
}

void GameBootStrapper::OnCreate() {
    Registered().Reset(this);
    // The facade applies the debug-console switch after starting the ad networks, while this controller lives.
    Ads_Manager::updateDebugger = [self = eng::Ref<GameBootStrapper>(this)] {
        // The hook is held outside this object, so it captures a checked reference and does
        // nothing once the controller has gone.
        if (self) self->UpdateDebugger();
    };
    services::local::LocalPlatform::SetScreenNeverSleep(world());
    if (GameNameText) GameNameText->SetText(services::local::LocalPlatform::ProductName(world()));
}

void GameBootStrapper::OnStart() {
    world().time().timeScale = 1;
    // A missing key reads as 0, so a first run shows the panel; UserSplashScreen stores 1, and the
    // next start skips it.
    if (world().prefs().GetInt(kConsentKey, 0) != 0)
        UserSplashScreen();
    else if (privacyPolicyPanel)
        privacyPolicyPanel->SetActive(true);
    if (Debugger) Debugger->SetActive(false);
}

void GameBootStrapper::OnDestroy() {
    // If a newer controller has registered, the hook is its own by now and must be left in place.
    if (Registered().Get() == this) {
        Registered().Reset();
        Ads_Manager::updateDebugger = nullptr;
    }
}

void GameBootStrapper::UserSplashScreen() {
    // Also runs when consent was already stored, where writing 1 again changes nothing.
    world().prefs().SetInt(kConsentKey, 1);
    if (privacyPolicyPanel) privacyPolicyPanel->SetActive(false);
    eng::LoadingScreen::LoadScene(world(), NextSceneName, SceneLoadTime, eng::LoadingScreen::Mode::Timed);
}

void GameBootStrapper::PrivacyOpen() {
    if (RemoteConfigurationSetting* config = RemoteConfigurationSetting::instance()) config->OpenPrivacy();
}

void GameBootStrapper::UpdateDebugger() {
    if (!Debugger) return;
    RemoteConfigurationSetting* config = RemoteConfigurationSetting::instance();
    // With no configuration holder registered the console is hidden, just as when the switch is
    // off.
    Debugger->SetActive(config && config->EnableDebugger);
}
