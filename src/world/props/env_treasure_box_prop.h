#pragma once
// A treasure chest in the city. Standing at it offers the HUD's open button; a watched video opens it: the lid
// flies up, a handful of cash spills around it and the chest shrinks away. Switched on again, it is ready anew.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Collider;
}

namespace OpenWorldZorv {

class BoxClipPlayer;

class EnvTreasureBoxProp : public eng::Component {
public:
    static constexpr float kReadyDelay = 1;    ///< s after it is switched on.
    static constexpr float kOpenDelay = 0.1f;  ///< s from the video to the lid.
    static constexpr float kSpillDelay = 2;    ///< s from the lid to the cash.
    static constexpr float kShrinkDelay = 1;   ///< s from the cash to the shrinking.
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr int kLeastCash = 5;
    static constexpr int kMostCash = 7;
    static constexpr float kSpillRadius = 3;  ///< m

    eng::Ref<BoxClipPlayer> BoxAnimation;
    eng::Ref<eng::Collider> triggerCol;
    eng::Ref<eng::Object> RingParticle;
    std::string IdleAnimString = "Idle";
    std::string OpenAnimString = "Open";

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void WatchVideoToOpenTreasure();
    void OnTreasureVideoWatched();

private:
    eng::Routine GetReady();
    eng::Routine Open();
    void Gone();
    void OfferButton(bool shown);

    eng::Ref<eng::Object> offeredTo_;  ///< The hero standing at it while the button is offered.
    bool offered_ = false;
};

}  // namespace OpenWorldZorv
