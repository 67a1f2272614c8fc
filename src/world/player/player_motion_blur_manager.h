#pragma once
// Switches the screen's speed lines on while the hero swings and off when the swing ends. The post-processing
// settings are kept as scene data for a renderer that has them; the lines alone are played.

#include "common/ports/speed_lines.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class ScreenLinesAnimator;

class PlayerMotionBlurManager : public eng::Component, public ISpeedLines {
public:
    eng::Ref<eng::Object> volume;
    eng::Ref<ScreenLinesAnimator> screenLinesAnimator;
    float motionBlurIntensity = 0.7f;
    float chromaticIntensity = 0.1f;

    static PlayerMotionBlurManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void EnableMotionBlur() override { SetMotionBlur(true); }
    void DisableMotionBlur() override { SetMotionBlur(false); }
    /// Only while the lines' object is active in the hierarchy.
    void SetMotionBlur(bool state);

private:
    static inline eng::Ref<PlayerMotionBlurManager> instance_;
};
