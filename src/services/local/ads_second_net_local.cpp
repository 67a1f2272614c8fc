/*
 * Plays a network that is addressed by unit name instead of through ad objects. Banners and
 * rectangles are entries in two maps, created once and then shown, hidden or moved by unit;
 * full-screen ads are a ready flag per unit plus the one showing_ record. Events are raised from
 * posted calls, which OnUpdate runs. A full-screen ad goes from LoadFullScreen through
 * ShowFullScreen to Closed, reached by the panel's close callback or by Dismiss.
 */
#include "services/local/ads_second_net_local.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "services/ads/ad_host.h"
#include "services/local/ad_views_local.h"
#include "services/local/ads_panel_local.h"

namespace services::local {
namespace {
eng::ComponentRegistration<SecondNetLocal> registration("SecondNetLocal");
constexpr const char* kNetwork = "LocalNet";

eng::Vec2 AnchorOf(SecondNetAdPosition position) {
    switch (position) {
        case SecondNetAdPosition::TopLeft:
            return {0, 1};
        case SecondNetAdPosition::TopCenter:
            return {0.5f, 1};
        case SecondNetAdPosition::TopRight:
            return {1, 1};
        case SecondNetAdPosition::Centered:
            return {0.5f, 0.5f};
        case SecondNetAdPosition::CenterLeft:
            return {0, 0.5f};
        case SecondNetAdPosition::CenterRight:
            return {1, 0.5f};
        case SecondNetAdPosition::BottomLeft:
            return {0, 0};
        case SecondNetAdPosition::BottomCenter:
            return {0.5f, 0};
        case SecondNetAdPosition::BottomRight:
            return {1, 0};
    }
    // A value outside the enumerators lands at the top centre.
    return {0.5f, 1};
}
}  // namespace

void SecondNetLocal::Describe(eng::Fields& f) {
    f("fill", fill);
    f("failDisplay", failDisplay);
    f("answerFrames", answerFrames, {.min = 1});
    f("revenue", revenue, {.min = 0});
    f("panel", panel);
    f("views", views);
    f("initialisations", initialisations);
    f.Method("Dismiss", &SecondNetLocal::Dismiss);
    f.Method("Click", &SecondNetLocal::Click);
}

void SecondNetLocal::OnCreate() {
    SecondNetSdk::Register(*this);
}

void SecondNetLocal::OnDestroy() {
    SecondNetSdk::Unregister(*this);
}

void SecondNetLocal::Post(std::function<void()> call) {
    answers_.Post(answerFrames, std::move(call));
}

void SecondNetLocal::OnUpdate() {
    answers_.Run();
}

// The revenue is read when the info is built: on delivery for loads, at the call for shows, closes
// and clicks.
SecondNetAdInfo SecondNetLocal::InfoOf(const std::string& unit, const std::string& format) const {
    return SecondNetAdInfo{unit, kNetwork, format, revenue};
}

void SecondNetLocal::InitializeSdk() {
    ++initialisations;
    Post([this] { initialized.Raise(); });
}

void SecondNetLocal::LoadView(SecondNetAdEvents& events, std::map<std::string, View>& table, const char* format,
                              const std::string& unit) {
    loadRequests.push_back(unit);
    std::string kind = format;
    // The call keeps references to events and table until it is delivered, so callers must pass
    // objects that outlive the delay, never locals.
    Post([this, &events, &table, kind, unit] {
        if (!fill) {
            events.loadFailed.Raise(unit, SecondNetErrorInfo{SecondNetErrorCode::NoFill, "no fill"});
            return;
        }
        table[unit].loaded = true;
        events.loaded.Raise(unit, InfoOf(unit, kind));
    });
}

void SecondNetLocal::Draw(View& view, bool rectangle, const std::string& unit) {
    AdViewsLocal* layer = views.Get();
    // Without a layer the view is only recorded: Place then does nothing and SetVisible changes
    // just the flag.
    if (!layer) return;
    eng::Vec2 size = rectangle ? eng::Vec2(300, 250) : eng::Vec2(320, 50);
    view.drawn =
        layer->Create((rectangle ? "SecondRectangle-" : "SecondBanner-") + unit, rectangle, size,
                      rectangle ? "Test medium rectangle" : "Test banner", "Second network  \xC2\xB7  " + unit);
    Place(view);
}

void SecondNetLocal::Place(View& view) {
    eng::Object* drawn = view.drawn.Get();
    if (drawn && views.Get()) views->Place(*drawn, AnchorOf(view.position));
}

void SecondNetLocal::SetVisible(View& view, bool visible) {
    view.visible = visible;
    if (eng::Object* drawn = view.drawn.Get()) drawn->SetActive(visible);
}

void SecondNetLocal::CreateBanner(const std::string& unit, SecondNetAdPosition position) {
    // A repeated call moves the view but asks for no new load, so no loaded event follows it, and
    // the visibility stays as it was.
    if (banners.contains(unit)) {
        banners[unit].position = position;  // a second creation keeps the one view
        Place(banners[unit]);
        return;
    }
    // The position must be stored before Draw, which ends by placing the view from it. The
    // subscript creates the entry on first use.
    banners[unit].position = position;
    Draw(banners[unit], false, unit);
    LoadView(banner, banners, "BANNER", unit);
}

void SecondNetLocal::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                             const std::string& value) {
    // Settings for a unit that was not created are dropped; find, unlike the subscript, adds no
    // entry.
    if (auto it = banners.find(unit); it != banners.end()) it->second.extras[key] = value;
}

// Accepted and ignored: the colour has no effect on the test banner.
void SecondNetLocal::SetBannerBackgroundColor(const std::string&, eng::Color) {}

void SecondNetLocal::SetBannerWidth(const std::string& unit, float width) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.width = width;
}

void SecondNetLocal::ShowBanner(const std::string& unit) {
    if (auto it = banners.find(unit); it != banners.end()) SetVisible(it->second, true);
}

void SecondNetLocal::HideBanner(const std::string& unit) {
    if (auto it = banners.find(unit); it != banners.end()) SetVisible(it->second, false);
}

void SecondNetLocal::UpdateBannerPosition(const std::string& unit, SecondNetAdPosition position) {
    if (auto it = banners.find(unit); it != banners.end()) {
        it->second.position = position;
        Place(it->second);
    }
}

// Follows CreateBanner with its own table and events, so one unit name can exist as a banner and
// as a rectangle side by side.
void SecondNetLocal::CreateMRec(const std::string& unit, SecondNetAdPosition position) {
    if (mrecs.contains(unit)) {
        mrecs[unit].position = position;
        Place(mrecs[unit]);
        return;
    }
    mrecs[unit].position = position;
    Draw(mrecs[unit], true, unit);
    LoadView(mrec, mrecs, "MREC", unit);
}

void SecondNetLocal::ShowMRec(const std::string& unit) {
    if (auto it = mrecs.find(unit); it != mrecs.end()) SetVisible(it->second, true);
}

void SecondNetLocal::HideMRec(const std::string& unit) {
    if (auto it = mrecs.find(unit); it != mrecs.end()) SetVisible(it->second, false);
}

void SecondNetLocal::UpdateMRecPosition(const std::string& unit, SecondNetAdPosition position) {
    if (auto it = mrecs.find(unit); it != mrecs.end()) {
        it->second.position = position;
        Place(it->second);
    }
}

void SecondNetLocal::LoadFullScreen(SecondNetAdEvents& events, const char* format, const std::string& unit) {
    loadRequests.push_back(unit);
    std::string kind = format;
    Post([this, &events, kind, unit] {
        if (!fill) {
            // A failed reload also clears an earlier success, so the unit cannot be shown until a
            // load succeeds again.
            ready_[unit] = false;
            events.loadFailed.Raise(unit, SecondNetErrorInfo{SecondNetErrorCode::NoFill, "no fill"});
            return;
        }
        ready_[unit] = true;
        events.loaded.Raise(unit, InfoOf(unit, kind));
    });
}

// A unit that was never loaded has no entry and counts as not ready. The flag is kept by unit
// alone, whatever the format.
bool SecondNetLocal::IsReady(const std::string& unit) const {
    auto it = ready_.find(unit);
    return it != ready_.end() && it->second;
}

void SecondNetLocal::ShowFullScreen(SecondNetAdEvents& events, const char* format, const std::string& unit) {
    SecondNetAdInfo info = InfoOf(unit, format);
    AdPanelLocal* screen = panel.Get();
    // One full-screen ad at a time, of either network: a second show fails, so its caller is told.
    bool busy = showingFullScreen() || (screen && screen->shown());
    if (!IsReady(unit) || failDisplay || busy) {
        // Chosen before ready_ is cleared, or every refusal would read as AdNotReady. A loaded
        // unit on a busy screen gives DisplayFailed; an unloaded one gives AdNotReady even with
        // failDisplay on.
        SecondNetErrorCode code = !IsReady(unit) ? SecondNetErrorCode::AdNotReady : SecondNetErrorCode::DisplayFailed;
        ready_[unit] = false;  // an ad is used once, shown or not
        Post([&events, unit, code, info] {
            events.displayFailed.Raise(unit, SecondNetErrorInfo{code, "display failed"}, info);
        });
        return;
    }
    ready_[unit] = false;
    // Set before the panel opens and before Dismiss below, since Closed, Click and Dismiss do
    // nothing unless showingFullScreen() holds.
    showing_ = Showing{&events, unit, format};
    if (screen) {
        // The panel may still hold these callbacks when this component is gone, so they carry a
        // Ref and check it.
        eng::Ref<SecondNetLocal> self(this);
        screen->Show(format, "Second network", unit,
                     {[self] {
                          if (auto* s = self.Get()) s->Closed();
                      },
                      [self] {
                          if (auto* s = self.Get()) s->Click();
                      }});
    }
    // Posted ahead of Dismiss, so that without a panel displayed and revenuePaid are queued before
    // hidden.
    Post([&events, unit, info] {
        events.displayed.Raise(unit, info);
        events.revenuePaid.Raise(unit, info);
    });
    if (!screen) Dismiss();
}

void SecondNetLocal::Dismiss() {
    if (!showingFullScreen()) return;
    // Hide drops the panel's listener without calling it, so Closed runs once, from the next line.
    // The close button takes the other way, through the callback.
    if (auto* p = panel.Get()) p->Hide();
    Closed();
}

void SecondNetLocal::Closed() {
    if (!showingFullScreen()) return;
    // The record is copied and cleared before anything is posted, so a second Closed stops at the
    // check above and another ad may be shown during the delay.
    Showing ended = showing_;
    showing_ = {};
    SecondNetAdInfo info = InfoOf(ended.unit, ended.format);
    SecondNetAdEvents* events = ended.events;
    bool returnsFocus = ended.format != "APPOPEN";  // app-open ads report no focus change, or they would chain
    bool rewards = ended.format == "REWARDED";
    // REWARDED raises the reward, then hidden, then the focus; INTER raises hidden and the focus;
    // APPOPEN raises hidden alone. The reward comes with each close, as no early close is told
    // apart.
    Post([events, info, returnsFocus, rewards] {
        if (rewards) events->rewardReceived.Raise(info.adUnitIdentifier, SecondNetReward{"coins", 1}, info);
        events->hidden.Raise(info.adUnitIdentifier, info);
        if (returnsFocus) services::ads::ApplicationFocus().Raise(true);
    });
}

// A click leaves showing_ as it is, so the ad stays up and can be clicked again.
void SecondNetLocal::Click() {
    if (!showingFullScreen()) return;
    SecondNetAdInfo info = InfoOf(showing_.unit, showing_.format);
    SecondNetAdEvents* events = showing_.events;
    Post([events, info] { events->clicked.Raise(info.adUnitIdentifier, info); });
}

}  // namespace services::local
