/*
 * Copies a template onto a shared canvas and animates the copy until its lifetime is over. Spawn
 * sets the world position before the animation starts, Restart resets the age and picks a drift,
 * and each late update advances the age and calls Place. Place derives everything from the age, so
 * no motion is accumulated from frame to frame.
 */
#include "engine/ui/floating_text.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace eng {
namespace {

ComponentRegistration<FloatingText> registration("FloatingText");

constexpr const char* kLayerName = "FloatingTexts";
constexpr int kLayerOrder = -10;  // under the HUD

// Found by name, so the canvas is made on first need and later texts share it.
Object& Layer(World& world) {
    if (Object* existing = world.Find(kLayerName)) return *existing;
    Object& layer = world.CreateObject(kLayerName);
    layer.Add<UiRect>();
    layer.Add<Canvas>().sortingOrder = kLayerOrder;
    return layer;
}

std::string WithNumber(const std::string& format, float number) {
    // Halves round away from zero, so 34.5 shows as 35; only the first "{}" is replaced.
    long rounded = std::lround(number);
    std::string out = format;
    size_t at = out.find("{}");
    if (at == std::string::npos) return out;
    return out.replace(at, 2, std::to_string(rounded));
}

}  // namespace

void FloatingText::Describe(Fields& f) {
    f("format", format);
    f("lifetime", lifetime, {.unit = "s", .min = 0.01});
    f("rise", rise, {.unit = "m"});
    f("spread", spread, {.unit = "canvas px", .min = 0});
    f("pop", pop, {.min = 0.1});
    f("fadeFrom", fadeFrom, {.min = 0, .max = 1});
    f("topMargin", topMargin, {.unit = "canvas px", .min = 0});
    f("worldPosition", worldPosition, {.unit = "m"});
}

Object* FloatingText::Spawn(World& world, Object& templ, Vec3 position, std::optional<float> number) {
    if (!templ.Get<FloatingText>()) {
        log::Error("[FloatingText] {} has no FloatingText", templ.Path());
        return nullptr;
    }
    Object& copy = Instantiate(templ, &Layer(world));
    auto* floating = copy.Get<FloatingText>();
    floating->worldPosition = position;
    if (auto* text = copy.Get<UiText>(); text && number) text->SetText(WithNumber(floating->format, *number));
    if (copy.activeSelf())
        floating->Restart();  // an active template's copy was enabled before it knew where
    else
        copy.SetActive(true);
    return &copy;
}

void FloatingText::OnEnable() {
    Restart();
}

void FloatingText::Restart() {
    age_ = 0;
    // A random value of 0.75 with a spread of 40 drifts 20 canvas units to the right, 0.25 as far
    // to the left.
    drift_ = (world().random("ui").Value() * 2 - 1) * spread;
    // Place fades through the group and returns early without one.
    if (!Get<UiGroup>()) object().Add<UiGroup>();
    Place();
}

void FloatingText::OnLateUpdate() {
    age_ += world().time().deltaTime;
    if (age_ >= lifetime) {
        world().Destroy(object());
        return;
    }
    Place();
}

void FloatingText::Place() {
    auto* rect = Get<UiRect>();
    auto* group = Get<UiGroup>();
    Camera* camera = Camera::Main(world());
    auto* ui = world().module<UiModule>();
    if (!rect || !group) return;
    float t = std::clamp(age_ / lifetime, 0.0f, 1.0f);
    // Rises fast and then slows: halfway through its life the text has covered 0.75 of the rise,
    // 0.9 m of 1.2.
    Vec3 at = worldPosition + Vec3(0, rise * (1 - (1 - t) * (1 - t)), 0);
    Vec3 viewport = camera ? camera->WorldToViewportPoint(at) : Vec3(-1);
    bool seen = camera && viewport.z > 0;
    // With fadeFrom 0.6, t 0.8 gives an alpha of 0.5. The lower bound keeps the divisor from
    // vanishing as fadeFrom nears 1.
    float fade = t <= fadeFrom ? 1.0f : 1 - (t - fadeFrom) / std::max(1 - fadeFrom, 1e-4f);
    // Out of view the text is only made transparent; it goes on ageing and shows again if it comes
    // back into view.
    group->alpha = seen ? fade : 0;
    if (!seen || !ui) return;
    // Canvas units from the canvas's lower left.
    float scale = 1;
    if (auto* canvas = GetInParent<Canvas>()) scale = canvas->ScaleFor(ui->screenSize());
    Vec2 point = Vec2(viewport) * ui->screenSize() / scale;
    rect->anchorMin = rect->anchorMax = Vec2(0);
    // The scale settles in the first quarter of the lifetime: at t 0.125 a pop of 1.5 is already
    // down to 1.125.
    float popT = std::min(t / 0.25f, 1.0f);
    rect->scale = Vec2(pop + (1 - pop) * (1 - (1 - popT) * (1 - popT)));
    // A word over a fighter near the top or side of the view rises no further than the screen's edge (or the
    // band kept for the HUD), whole.
    Vec2 canvasSize = ui->screenSize() / scale;
    Vec2 extent = glm::abs(rect->size * rect->scale);
    // The pivot splits the extent, so the limits apply to the text's edges and not to its anchor
    // point.
    Vec2 low = extent * rect->pivot, high = canvasSize - Vec2(0, topMargin) - extent * (Vec2(1) - rect->pivot);
    // Where the text is larger than the room left, high falls below low; raising it keeps the
    // clamp's range valid and low wins.
    rect->anchoredPosition = glm::clamp(point + Vec2(drift_ * t, 0), low, glm::max(low, high));
}

}  // namespace eng
