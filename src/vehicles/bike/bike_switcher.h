#pragma once
// Shows one of several bikes at a time, each with its own camera switcher; two buttons step through them.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
}

namespace Tulmen_Pro {

class TulmenBikeController;

class BikeSwitcher : public eng::Component {
public:
    std::vector<eng::Ref<TulmenBikeController>> bikes;
    eng::Ref<eng::UiButton> nextBikeButton;
    eng::Ref<eng::UiButton> previousBikeButton;
    int currentBikeIndex = 0;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void EnableBike(int index);
    void DisableBike(int index);
    void SwitchToNextBike();
    void SwitchToPreviousBike();
    TulmenBikeController* GetCurrentBike() const;
    static std::string RemovePrefix(const std::string& name, const std::string& prefix);
};

}  // namespace Tulmen_Pro
