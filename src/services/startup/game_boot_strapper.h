#pragma once
// The first scene's controller: shows the game's name and, until it is accepted once, the privacy notice; then
// loads the next scene behind the loading screen.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiText;
}

class GameBootStrapper final : public eng::Component {
public:
    eng::Ref<eng::Object> privacyPolicyPanel;
    eng::Ref<eng::UiText> GameNameText;
    eng::Ref<eng::Object> Debugger;  ///< The debug console; shown after the fetch when the remote switch is on.
    std::string NextSceneName = "MainMenu";
    float SceneLoadTime = 6;  ///< s of the loading screen.

    static constexpr const char* kConsentKey = "ConsentAd";

    /// The registered controller; empty once the start-up scene is gone.
    static GameBootStrapper* instance();

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Accepts the privacy notice and loads the next scene.
    void UserSplashScreen();
    void PrivacyOpen();
    /// Shows the debug console when the remote switch is on, hides it otherwise.
    void UpdateDebugger();
};
