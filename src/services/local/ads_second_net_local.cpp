#include "services/local/ads_second_net_local.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "services/ads/ad_host.h"
#include "services/local/ads_panel_local.h"

namespace services::local {
namespace {
eng::ComponentRegistration<SecondNetLocal> registration("SecondNetLocal");
constexpr const char* kNetwork = "LocalNet";
}  // namespace

void SecondNetLocal::Describe(eng::Fields& f) {
    f("fill", fill);
    f("failDisplay", failDisplay);
    f("answerFrames", answerFrames, {.min = 1});
    f("revenue", revenue, {.min = 0});
    f("panel", panel);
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
    queue_.push_back({std::max(1, answerFrames), std::move(call)});
}

void SecondNetLocal::OnUpdate() {
    // Answers that come due are taken out first: a handler may ask again, and its answer waits for a later frame.
    std::vector<std::function<void()>> due;
    for (auto& answer : queue_)
        if (--answer.frames <= 0) due.push_back(std::move(answer.call));
    std::erase_if(queue_, [](const Answer& a) { return a.frames <= 0; });
    for (auto& call : due)
        call();
}

SecondNetAdInfo SecondNetLocal::InfoOf(const std::string& unit, const std::string& format) const {
    return SecondNetAdInfo{unit, kNetwork, format, revenue};
}

void SecondNetLocal::InitializeSdk() {
    ++initialisations;
    Post([this] { initialized.Raise(); });
}

void SecondNetLocal::LoadView(SecondNetAdEvents& events, std::map<std::string, View>& views, const char* format,
                              const std::string& unit) {
    loadRequests.push_back(unit);
    std::string kind = format;
    Post([this, &events, &views, kind, unit] {
        if (!fill) {
            events.loadFailed.Raise(unit, SecondNetErrorInfo{SecondNetErrorCode::NoFill, "no fill"});
            return;
        }
        views[unit].loaded = true;
        events.loaded.Raise(unit, InfoOf(unit, kind));
    });
}

void SecondNetLocal::CreateBanner(const std::string& unit, SecondNetAdPosition position) {
    if (banners.contains(unit)) {
        banners[unit].position = position;  // a second creation keeps the one view
        return;
    }
    banners[unit].position = position;
    LoadView(banner, banners, "BANNER", unit);
}

void SecondNetLocal::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                             const std::string& value) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.extras[key] = value;
}

void SecondNetLocal::SetBannerBackgroundColor(const std::string&, eng::Color) {}

void SecondNetLocal::SetBannerWidth(const std::string& unit, float width) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.width = width;
}

void SecondNetLocal::ShowBanner(const std::string& unit) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.visible = true;
}

void SecondNetLocal::HideBanner(const std::string& unit) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.visible = false;
}

void SecondNetLocal::UpdateBannerPosition(const std::string& unit, SecondNetAdPosition position) {
    if (auto it = banners.find(unit); it != banners.end()) it->second.position = position;
}

void SecondNetLocal::CreateMRec(const std::string& unit, SecondNetAdPosition position) {
    if (mrecs.contains(unit)) {
        mrecs[unit].position = position;
        return;
    }
    mrecs[unit].position = position;
    LoadView(mrec, mrecs, "MREC", unit);
}

void SecondNetLocal::ShowMRec(const std::string& unit) {
    if (auto it = mrecs.find(unit); it != mrecs.end()) it->second.visible = true;
}

void SecondNetLocal::HideMRec(const std::string& unit) {
    if (auto it = mrecs.find(unit); it != mrecs.end()) it->second.visible = false;
}

void SecondNetLocal::UpdateMRecPosition(const std::string& unit, SecondNetAdPosition position) {
    if (auto it = mrecs.find(unit); it != mrecs.end()) it->second.position = position;
}

void SecondNetLocal::LoadFullScreen(SecondNetAdEvents& events, const char* format, const std::string& unit) {
    loadRequests.push_back(unit);
    std::string kind = format;
    Post([this, &events, kind, unit] {
        if (!fill) {
            ready_[unit] = false;
            events.loadFailed.Raise(unit, SecondNetErrorInfo{SecondNetErrorCode::NoFill, "no fill"});
            return;
        }
        ready_[unit] = true;
        events.loaded.Raise(unit, InfoOf(unit, kind));
    });
}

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
        SecondNetErrorCode code = !IsReady(unit) ? SecondNetErrorCode::AdNotReady : SecondNetErrorCode::DisplayFailed;
        ready_[unit] = false;  // an ad is used once, shown or not
        Post([&events, unit, code, info] {
            events.displayFailed.Raise(unit, SecondNetErrorInfo{code, "display failed"}, info);
        });
        return;
    }
    ready_[unit] = false;
    showing_ = Showing{&events, unit, format};
    if (screen) {
        eng::Ref<SecondNetLocal> self(this);
        screen->Show(format, "Second network", unit,
                     {[self] {
                          if (auto* s = self.Get()) s->Closed();
                      },
                      [self] {
                          if (auto* s = self.Get()) s->Click();
                      }});
    }
    Post([&events, unit, info] {
        events.displayed.Raise(unit, info);
        events.revenuePaid.Raise(unit, info);
    });
    if (!screen) Dismiss();
}

void SecondNetLocal::Dismiss() {
    if (!showingFullScreen()) return;
    if (auto* p = panel.Get()) p->Hide();
    Closed();
}

void SecondNetLocal::Closed() {
    if (!showingFullScreen()) return;
    Showing ended = showing_;
    showing_ = {};
    SecondNetAdInfo info = InfoOf(ended.unit, ended.format);
    SecondNetAdEvents* events = ended.events;
    bool returnsFocus = ended.format != "APPOPEN";  // app-open ads report no focus change, or they would chain
    bool rewards = ended.format == "REWARDED";
    Post([events, info, returnsFocus, rewards] {
        if (rewards) events->rewardReceived.Raise(info.adUnitIdentifier, SecondNetReward{"coins", 1}, info);
        events->hidden.Raise(info.adUnitIdentifier, info);
        if (returnsFocus) services::ads::ApplicationFocus().Raise(true);
    });
}

void SecondNetLocal::Click() {
    if (!showingFullScreen()) return;
    SecondNetAdInfo info = InfoOf(showing_.unit, showing_.format);
    SecondNetAdEvents* events = showing_.events;
    Post([events, info] { events->clicked.Raise(info.adUnitIdentifier, info); });
}

}  // namespace services::local
