#pragma once
// The full-screen stand-in for an ad: a panel above everything else that says which kind of ad it stands for
// and closes with its button. Its button's click is bound in content to the network that showed it.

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
    eng::Ref<eng::UiText> heading;  ///< "Interstitial", "Rewarded video", ...
    eng::Ref<eng::UiText> caption;  ///< The network and unit.

    void Describe(eng::Fields& f) override;

    void Show(const std::string& format, const std::string& network, const std::string& unit);
    void Hide();
    bool shown() const;

private:
    eng::Object& Root() const;
};

}  // namespace services::local
