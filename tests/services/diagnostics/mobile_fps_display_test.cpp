/*
 * Checks the text and canvas of the frame-rate overlay. The first frame builds the label, and
 * later refreshes rewrite the whole text about every half second, so the tests step past that
 * interval before reading it.
 */
#include "services/diagnostics/mobile_fps_display.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "support/services_fixture.h"

namespace {

TEST(FpsOverlay, ShowsTheRealFrameRateInItsColourWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        double frame;
        const char* shown;
    };
    // A frame of 1/60 s gives 60.0 and 1000 / 60 = 16.67 ms. The rows with scale 0.01 and 0 expect
    // the same rate, so it must be measured in unscaled time. The colour goes from green at 60 to
    // yellow at 40 and red at 20.
    for (Case c :
         {Case{1, 1 / 60.0, "FPS: <color=green>60.0</color>\nFrame: 16.67ms"},
          Case{0.01f, 1 / 60.0, "FPS: <color=green>60.0</color>"}, Case{0, 1 / 60.0, "FPS: <color=green>60.0</color>"},
          Case{1, 1 / 40.0, "FPS: <color=yellow>40.0</color>"}, Case{1, 1 / 20.0, "FPS: <color=red>20.0</color>"}}) {
        services::test::ServicesFixture s;
        auto& fps = s.Create("Fps").Add<MobileFPSDisplay>();
        s.Frame(c.frame);  // Builds the overlay.
        s.world.time().timeScale = c.timeScale;
        // The extra frame carries the clock past half a second, so a refresh at the new frame
        // length has taken place.
        s.Step(0.5 + c.frame, c.frame);
        ASSERT_TRUE(fps.fpsText);
        EXPECT_NE(fps.fpsText->text.find(c.shown), std::string::npos) << fps.fpsText->text;
        EXPECT_NE(fps.fpsText->text.find("\nMemory: "), std::string::npos);
    }
}

TEST(FpsOverlay, BuildsItsOwnCanvasAboveThePanelsWhenNoLabelIsGiven) {
    services::test::ServicesFixture s;
    s.Create("Fps").Add<MobileFPSDisplay>();
    s.Frame();
    eng::Object* canvas = s.world.Find("FPS Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Get<eng::Canvas>()->sortingOrder, 9999);
    ASSERT_NE(canvas->Find("FPS Text"), nullptr);
    EXPECT_EQ(canvas->Find("FPS Text")->Get<eng::UiText>()->size, 24);
}

TEST(FpsOverlay, DeviceLinesAndTheBatteryLineWhenAskedFor) {
    services::test::ServicesFixture s;
    s.local->deviceModel = "Zorv Phone";
    s.local->operatingSystem = "ZorvOS 1";
    s.local->batteryLevel = 0.42f;
    s.local->batteryStatus = "Discharging";
    auto& fps = s.Create("Fps").Add<MobileFPSDisplay>();
    fps.showDeviceInfo = true;
    fps.showBattery = true;
    s.Frame();
    // The level is a fraction, so 0.42 is printed as 42%. This line is already there after the
    // first frame, before the regular refresh.
    EXPECT_NE(fps.fpsText->text.find("\nBattery: 42% (Discharging)"), std::string::npos) << fps.fpsText->text;
    // The refresh replaces the text instead of adding to it, which brings in the device lines and
    // drops the battery line.
    s.Step(0.6);
    EXPECT_NE(fps.fpsText->text.find("\nDevice: Zorv Phone\nOS: ZorvOS 1"), std::string::npos);
    EXPECT_EQ(fps.fpsText->text.find("Battery"), std::string::npos);  // Until the next battery line.
    std::string report = fps.GetPerformanceReport();
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // report begins.
    EXPECT_EQ(report.rfind("=== PERFORMANCE REPORT ===\nDevice: Zorv Phone\n", 0), 0u);
}

}  // namespace
