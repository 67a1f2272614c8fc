#pragma once
// A marker icon that pulses now and then: it grows and fades, then snaps back.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiImage;
}

class OffScreenIndicatorIconAnimation final : public eng::Component {
public:
    float AnimDuration = 1;  ///< Game s of one pulse.
    float AnimDelay = 4;     ///< Game s before each pulse; 2 to 3 once started.
    float TargetAlpha = 0;
    float TargetScale = 3;
    eng::Ref<eng::UiImage> img;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    int pulses() const { return pulses_; }

private:
    eng::Routine Loop();

    eng::RoutineHandle loopSequence;
    int pulses_ = 0;
};
