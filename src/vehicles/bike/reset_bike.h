#pragma once
// Two buttons for trying bikes out: one ends a crash at once, the other puts the current bike back at its start,
// standing still.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiButton;
}

namespace Tulmen_Pro {

class BikeSwitcher;

class ResetBike : public eng::Component {
public:
    eng::Ref<BikeSwitcher> bikeSwitcher;
    eng::Ref<eng::UiButton> UnRagdollBikeButton;
    eng::Ref<eng::UiButton> resetBikeButton;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    void UnRagdollBike();
    void ResetCurrentBike();
};

}  // namespace Tulmen_Pro
