/*
 * Shows toasts using pooled bars. ShowToast takes a bar, starts a Shift routine for each toast
 * already up and an Animate routine for the new one; Animate recycles the bar at its end. A bar's
 * serial goes up with each use, and routines carry the serial they began with, so one left from an
 * earlier use stops instead of moving the new toast. Position is written only from Animate once
 * the toast is up, while Shift feeds it through bar->shift.
 */
#include "services/ui/toast_manager_zorv.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "services/ui/toast_bar.h"

namespace {
eng::ComponentRegistration<ToastManagerZorv> registration("ToastManagerZorv");

eng::Ref<ToastManagerZorv>& Registered() {
    static eng::Ref<ToastManagerZorv> instance;
    return instance;
}

eng::Vec2 PositionOf(ToastBar& bar) {
    auto* rect = bar.Get<eng::UiRect>();
    return rect ? rect->anchoredPosition : eng::Vec2(0);
}

void Place(ToastBar& bar, eng::Vec2 at) {
    if (auto* rect = bar.Get<eng::UiRect>()) rect->anchoredPosition = at;
}

void SetAlpha(ToastBar& bar, float alpha) {
    if (bar.canvasGroup) bar.canvasGroup->alpha = alpha;
}
}  // namespace

ToastManagerZorv* ToastManagerZorv::instance() {
    return Registered().Get();
}

void ToastManagerZorv::Describe(eng::Fields& f) {
    f("toastTemplate", toastTemplate);
    f("toastContainer", toastContainer);
    f("poolSize", poolSize, {.min = 0, .max = 64});
    f("duration", duration, {.unit = "s", .min = 0.01});
    f("moveDistance", moveDistance, {.unit = "canvas px"});
    f("spacing", spacing, {.unit = "canvas px"});
    f("shiftSeconds", shiftSeconds, {.unit = "s", .min = 0});
    f.Method("TestToast", &ToastManagerZorv::TestToast);
}

void ToastManagerZorv::OnCreate() {
    // A later manager takes over; the earlier keeps its bars.
    Registered().Reset(this);
    // Only a root object is made persistent here; a manager with a parent is left to its parent's
    // lifetime.
    if (!object().parent()) world().MakePersistent(object());
    for (int i = 0; i < poolSize; ++i)
        if (ToastBar* bar = CreateBar()) toastPool_.push_back(bar);
}

void ToastManagerZorv::OnDestroy() {
    // When a later manager has taken over, destroying the earlier one must not clear the later
    // one's registration.
    if (Registered().Get() == this) Registered().Reset();
}

ToastBar* ToastManagerZorv::CreateBar() {
    if (!toastTemplate || !toastContainer) return nullptr;
    eng::Object& copy = eng::Instantiate(toastTemplate->object(), toastContainer.Get());
    copy.SetName("Toast");
    copy.SetActive(false);
    ++created_;
    return copy.Get<ToastBar>();
}

ToastBar* ToastManagerZorv::TakeBar() {
    // Refs to bars destroyed while pooled are dropped on the way. An empty pool leads to a new
    // bar, so poolSize is the starting stock and not a limit.
    while (!toastPool_.empty()) {
        eng::Ref<ToastBar> bar = toastPool_.front();
        toastPool_.pop_front();
        if (bar) return bar.Get();
    }
    return CreateBar();
}

void ToastManagerZorv::ShowToast(const std::string& message, eng::Color color) {
    ToastBar* bar = TakeBar();
    if (!bar) return;
    bar->object().SetActive(true);
    bar->SetText(message, color);
    Place(*bar, {0, -moveDistance});
    // Runs before the new bar joins activeToasts_, so that only the older toasts are pushed up.
    for (const eng::Ref<ToastBar>& older : activeToasts_)
        if (older) StartRoutine(Shift(older, older->serial));
    // Ends routines still holding this bar from its last use, so the shift cleared next is not
    // added to by them.
    ++bar->serial;
    bar->shift = 0;
    activeToasts_.push_back(bar);
    SetAlpha(*bar, 1);
    StartRoutine(Animate(bar, bar->serial));
}

void ToastManagerZorv::TestToast() {
    ShowToast("Test Toast", {1, 1, 1, 1});
}

eng::Routine ToastManagerZorv::Animate(eng::Ref<ToastBar> bar, int serial) {
    // Relies on ShowToast having placed the bar at its start, moveDistance below the anchor.
    bar->riseStart = PositionOf(*bar);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await eng::NextFrame();
        if (!bar || bar->serial != serial) co_return;
        elapsed += world().time().deltaTime;
        float p = elapsed / duration;
        // Rises fast, then slows. Halfway through, p = 0.5 gives 0.75, so with moveDistance 100
        // the bar has gone from -100 to -25, plus any shift, at alpha 0.5.
        float eased = std::clamp(1 - (1 - p) * (1 - p), 0.0f, 1.0f);
        Place(*bar, bar->riseStart + eng::Vec2(0, moveDistance * eased + bar->shift));
        SetAlpha(*bar, 1 - std::clamp(p, 0.0f, 1.0f));
    }
    Recycle(*bar);
}

eng::Routine ToastManagerZorv::Shift(eng::Ref<ToastBar> bar, int serial) {
    // Linear, in game time; added to the rise as an offset so that both movements count.
    float elapsed = 0;
    float given = 0;
    while (given < spacing) {
        co_await eng::NextFrame();
        if (!bar || bar->serial != serial) co_return;
        elapsed += world().time().deltaTime;
        float target = shiftSeconds > 0 ? spacing * std::min(1.0f, elapsed / shiftSeconds) : spacing;
        // Adds only the part not yet given, so overlapping shifts sum up. With spacing 30 and 0.2
        // s, 0.1 s gives 15; two newer toasts lift a bar by 60 in the end.
        bar->shift += target - given;
        given = target;
    }
}

void ToastManagerZorv::Recycle(ToastBar& bar) {
    bar.object().SetActive(false);
    // Also clears entries whose bar has been destroyed, since their own routines end without
    // coming here.
    std::erase_if(activeToasts_, [&bar](const eng::Ref<ToastBar>& r) { return r.Get() == &bar || !r; });
    toastPool_.push_back(&bar);
}
