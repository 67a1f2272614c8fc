#pragma once
// An on-screen overlay of the frame rate, frame time and memory, and on request the device and the battery.
// Without a label given in content it builds its own canvas above everything.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rich_text.h"

namespace eng {
class UiText;
}

class MobileFPSDisplay final : public eng::Component {
public:
    eng::Ref<eng::UiText> fpsText;
    bool showFPS = true;
    eng::Color textColor{1, 1, 1, 1};
    float fontSize = 24;  ///< Canvas units.
    eng::TextAlign alignment = eng::TextAlign::TopLeft;
    eng::Vec2 offset{10, 10};  ///< Canvas units in from the top left corner.
    bool showMemory = true;
    bool showDeviceInfo = false;
    bool showBattery = false;
    float updateInterval = 0.5f;  ///< Real s of each averaging window.
    int targetFrameRate = 60;

    // Running values of the current window.
    float fpsAccumulator = 0;
    int fpsFrames = 0;
    float fpsTimeLeft = 0;
    float currentFPS = 0;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    void ToggleFPSDisplay();
    void SetTargetFPS(int target);
    std::string GetPerformanceReport();
    /// The overlay's text for the current figures.
    std::string BuildText();

private:
    void BuildOverlay();
    void ApplyStyle(eng::UiText& text);
    eng::Routine BatteryRoutine();
};
