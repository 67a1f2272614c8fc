#pragma once
// The full-screen stand-in for an ad: a panel above everything else that says it is a test ad, which kind of ad
// it stands for and which network showed it, and closes with its button. While it is up the game behind it is
// paused as an application in the background is: game time stands still (the time scale keeps its value),
// sound holds, and named buttons and axes read as released; everything held when it opened or closed is let go.
// One ad at a time: the network that showed it hears the close and the taps.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiText;
}

namespace services::local {

class AdPanelLocal final : public eng::Component {
public:
    eng::Ref<eng::Object> root;     ///< Shown and hidden; the panel's own object when not set.
    eng::Ref<eng::UiText> heading;  ///< "Test interstitial", "Test rewarded video", ...
    eng::Ref<eng::UiText> caption;  ///< The network and unit.

    /// What the network that shows an ad hears back.
    struct Listener {
        std::function<void()> closed;
        std::function<void()> clicked;
    };

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;

    /// False when an ad is up already: one at a time.
    bool Show(const std::string& format, const std::string& network, const std::string& unit, Listener listener);
    /// Takes the ad down and lets the game go on; the network is not told (it asked).
    void Hide();
    bool shown() const;

    /// The player's close button: takes the ad down and tells its network.
    void Close();
    /// The player taps the ad.
    void Click();

private:
    eng::Object& Root() const;
    void PauseGame(bool paused);

    Listener listener_;
    bool paused_ = false;
};

}  // namespace services::local
