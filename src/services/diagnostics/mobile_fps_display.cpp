/*
 * Averages the frame rate over short windows of real time and rewrites the label at the end of
 * each. OnStart settles the label first, either styling the given one or building a canvas and
 * text, and OnUpdate does nothing without it. BuildText turns the last finished window into rich
 * text and adds the optional system lines. The report uses that same figure.
 */
#include "services/diagnostics/mobile_fps_display.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "services/local/local_platform.h"

namespace {
eng::ComponentRegistration<MobileFPSDisplay> registration("MobileFPSDisplay");

constexpr double kMegabyte = 1048576.0;
}  // namespace

void MobileFPSDisplay::Describe(eng::Fields& f) {
    f("fpsText", fpsText);
    f("showFPS", showFPS);
    f("textColor", textColor);
    f("fontSize", fontSize, {.unit = "canvas px", .min = 1});
    f("alignment", alignment);
    f("offset", offset, {.unit = "canvas px"});
    f("showMemory", showMemory);
    f("showDeviceInfo", showDeviceInfo);
    f("showBattery", showBattery);
    f("updateInterval", updateInterval, {.unit = "s", .min = 0.01});
    f("targetFrameRate", targetFrameRate, {.min = 1});
    f("currentFPS", currentFPS);
    f.Method("ToggleFPSDisplay", &MobileFPSDisplay::ToggleFPSDisplay);
    f.Method("SetTargetFPS", &MobileFPSDisplay::SetTargetFPS);
}

void MobileFPSDisplay::OnStart() {
    fpsTimeLeft = updateInterval;
    if (fpsText)
        ApplyStyle(*fpsText);
    else
        BuildOverlay();
    // Read here once to start the routine; a later change to true has no effect unless the routine
    // was started here.
    if (showBattery) StartRoutine(BatteryRoutine());
}

void MobileFPSDisplay::BuildOverlay() {
    // An existing canvas of this name is shared and keeps its own settings; those below apply to a
    // new one only.
    eng::Object* canvasObject = world().Find("FPS Canvas", true);
    if (!canvasObject) {
        canvasObject = &world().CreateObject("FPS Canvas");
        auto& canvas = canvasObject->Add<eng::Canvas>();
        canvas.sortingOrder = 9999;
        canvas.referenceResolution = {1920, 1080};
        canvas.match = 0.5f;
        canvasObject->Add<eng::UiRect>();
    }
    eng::Object& textObject = world().CreateObject("FPS Text", canvasObject);
    auto& rect = textObject.Add<eng::UiRect>();
    rect.Place({0, 1}, {0, 0}, {400, 100}, {0, 1});
    auto& text = textObject.Add<eng::UiText>();
    text.wrap = false;
    fpsText = &text;
    // Comes after the UiRect is added, because ApplyStyle skips the offset when it finds none.
    ApplyStyle(text);
}

// Runs only from OnStart, so later changes to the style fields don't show. A label given in
// content loses its own colour, size, alignment and position.
void MobileFPSDisplay::ApplyStyle(eng::UiText& text) {
    text.color = textColor;
    text.size = fontSize;
    text.align = alignment;
    // The offset counts downwards while the canvas y axis points up: {10, 10} becomes {10, -10}.
    if (auto* rect = text.Get<eng::UiRect>()) rect->anchoredPosition = {offset.x, -offset.y};
}

void MobileFPSDisplay::OnUpdate() {
    if (!showFPS || !fpsText) return;
    // Counted in real time, so that a paused game shows how fast it really draws.
    float realDelta = world().time().unscaledDeltaTime;
    // A frame without elapsed time would divide by zero below.
    if (realDelta <= 0) return;
    fpsTimeLeft -= realDelta;
    fpsAccumulator += 1.0f / realDelta;
    ++fpsFrames;
    if (fpsTimeLeft > 0) return;
    // The mean of the single frames' rates, not frames over time: frames of 0.01 s and 0.03 s give
    // (100 + 33.3) / 2 = 66.7. At least one frame has been counted by now.
    currentFPS = fpsAccumulator / float(fpsFrames);
    fpsText->SetText(BuildText());
    fpsAccumulator = 0;
    fpsFrames = 0;
    fpsTimeLeft = updateInterval;
}

std::string MobileFPSDisplay::BuildText() {
    // Chosen from the unrounded value, so 49.96 prints as 50.0 but is yellow. Before the first
    // window ends the rate is 0, which gives red and a frame time of 0.00ms.
    const char* color = currentFPS >= 50 ? "green" : currentFPS >= 30 ? "yellow" : "red";
    std::string text = fmt::format("FPS: <color={}>{:.1f}</color>", color, currentFPS);
    text += fmt::format("\nFrame: {:.2f}ms", currentFPS > 0 ? 1000.0f / currentFPS : 0.0f);
    // The system is read only when one of these lines needs it.
    if (showMemory || showDeviceInfo) {
        services::local::SystemInfo info = services::local::LocalPlatform::Read(world());
        if (showMemory) text += fmt::format("\nMemory: {:.1f}MB", info.allocatedMemoryBytes / kMegabyte);
        if (showDeviceInfo) text += fmt::format("\nDevice: {}\nOS: {}", info.deviceModel, info.operatingSystem);
    }
    return text;
}

eng::Routine MobileFPSDisplay::BatteryRoutine() {
    while (true) {
        if (showBattery && fpsText) {
            services::local::SystemInfo info = services::local::LocalPlatform::Read(world());
            // The level is a fraction, and a negative one means unknown: 0.256 shows as 26%, -1 as
            // "?".
            std::string level =
                info.batteryLevel < 0 ? "?" : fmt::format("{:.0f}%", std::round(info.batteryLevel * 100));
            fpsText->SetText(fpsText->text + fmt::format("\nBattery: {} ({})", level, info.batteryStatus));
        }
        co_await eng::Seconds(30);
    }
}

// While hidden, OnUpdate returns early: the unfinished window is kept and goes on when the label
// is shown again, and currentFPS stays at its last value.
void MobileFPSDisplay::ToggleFPSDisplay() {
    showFPS = !showFPS;
    if (fpsText) fpsText->object().SetActive(showFPS);
}

void MobileFPSDisplay::SetTargetFPS(int target) {
    targetFrameRate = target;
    services::local::LocalPlatform::SetTargetFrameRate(world(), target);
}

// The average is that of the last finished window, 0 before the first. systemMemorySize is already
// in MB, while the other two memory figures are bytes and are divided.
std::string MobileFPSDisplay::GetPerformanceReport() {
    services::local::SystemInfo info = services::local::LocalPlatform::Read(world());
    return fmt::format(
        "=== PERFORMANCE REPORT ===\nDevice: {}\nProcessor: {}\nGraphics: {}\nMemory: {}MB\nAverage FPS: {:.1f}\n"
        "Target FPS: {}\nAllocated Memory: {:.1f}MB\nReserved Memory: {:.1f}MB",
        info.deviceModel, info.processorType, info.graphicsDeviceName, info.systemMemorySize, currentFPS,
        targetFrameRate, info.allocatedMemoryBytes / kMegabyte, info.reservedMemoryBytes / kMegabyte);
}
