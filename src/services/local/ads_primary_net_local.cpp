/*
 * Plays an ad network whose answers pass through one delayed queue, run from OnUpdate.
 * PrimaryNetLocal hands out banner views, drawn through AdViewsLocal, and full-screen ads, shown
 * on AdPanelLocal; both kinds keep a Ref back to it and read its settings when they act. Posted
 * calls hold the ads weakly, so an ad dropped by its owner raises no further events. The panel's
 * close and click callbacks lead back into the ad, which posts the matching event.
 */
#include "services/local/ads_primary_net_local.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ads/ad_host.h"
#include "services/local/ad_views_local.h"
#include "services/local/ads_panel_local.h"

using services::PrimaryNetAdPosition;
using services::PrimaryNetAdSize;
using services::PrimaryNetAdSizeKind;

namespace services::local {
namespace {
eng::ComponentRegistration<PrimaryNetLocal> registration("PrimaryNetLocal");
constexpr const char* kNetwork = "Primary network";

// Anchors are fractions of the screen, x from the left and y from the bottom: Top is {0.5, 1} and
// BottomRight {1, 0}.
eng::Vec2 AnchorOf(PrimaryNetAdPosition position) {
    switch (position) {
        case PrimaryNetAdPosition::Top:
            return {0.5f, 1};
        case PrimaryNetAdPosition::Bottom:
            return {0.5f, 0};
        case PrimaryNetAdPosition::TopLeft:
            return {0, 1};
        case PrimaryNetAdPosition::TopRight:
            return {1, 1};
        case PrimaryNetAdPosition::BottomLeft:
            return {0, 0};
        case PrimaryNetAdPosition::BottomRight:
            return {1, 0};
        case PrimaryNetAdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumerators, which is placed like Bottom.
    return {0.5f, 0};
}

const char* HeadingOf(PrimaryNetAdSizeKind kind) {
    switch (kind) {
        case PrimaryNetAdSizeKind::MediumRectangle:
            return "Test medium rectangle";
        case PrimaryNetAdSizeKind::Leaderboard:
            return "Test leaderboard";
        default:
            return "Test banner";
    }
}

/// A banner view: on the screen from its creation until hidden.
class BannerViewLocal final : public services::PrimaryNetBannerView,
                              public std::enable_shared_from_this<BannerViewLocal> {
public:
    BannerViewLocal(PrimaryNetLocal& sdk, std::string unit, PrimaryNetAdSize size, PrimaryNetAdPosition position)
        : sdk_(&sdk), unit_(std::move(unit)), size_(size), position_(position) {
        if (AdViewsLocal* views = sdk.Views()) {
            // Only the part after the last slash names the object: "a/b/77" gives Banner-77.
            // Without a slash rfind returns npos, npos + 1 wraps to 0 and the whole unit is used.
            std::string name = (rectangle() ? "Rectangle-" : "Banner-") + unit_.substr(unit_.rfind('/') + 1);
            eng::Object* view = views->Create(name, rectangle(), eng::Vec2(float(size.width), float(size.height)),
                                              HeadingOf(size.kind), std::string(kNetwork) + "  \xC2\xB7  " + unit_);
            view_ = view;
            if (view) views->Place(*view, AnchorOf(position));
        }
        // Comes after view_ is set, so that the drawn object is switched on together with the
        // flag.
        SetVisible(true);
    }
    // Dropping the last owner also takes the picture down; after an explicit Destroy this second
    // call returns at once.
    ~BannerViewLocal() override { Destroy(); }

    void LoadAd(const services::PrimaryNetAdRequest&) override {
        PrimaryNetLocal* sdk = sdk_.Get();
        if (!sdk || destroyed_) return;
        sdk->loadRequests.push_back(unit_);
        // A weak pointer keeps a pending answer from holding the view alive. weak_from_this needs
        // the view to be owned by a shared_ptr, as CreateBannerView makes it.
        std::weak_ptr<BannerViewLocal> weak = weak_from_this();
        sdk->Post([weak] {
            auto self = weak.lock();
            // Checked again here because Destroy may come between the request and its answer.
            if (!self || self->destroyed_) return;
            PrimaryNetLocal* s = self->sdk_.Get();
            if (!s) return;
            if (!s->fill) {
                self->OnBannerAdLoadFailed.Raise("No fill.");
                return;
            }
            self->loaded_ = true;
            self->OnBannerAdLoaded.Raise();
            // A view that is hidden when its answer arrives is loaded but earns nothing, and a
            // later Show only makes it visible. With paidMicros at 1200 a visible one reports
            // 0.0012 USD.
            if (self->visible_) {
                self->OnAdImpressionRecorded.Raise();
                self->OnAdPaid.Raise(s->paidMicros, "USD");
            }
        });
    }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void SetPosition(PrimaryNetAdPosition position) override {
        position_ = position;
        PrimaryNetLocal* sdk = sdk_.Get();
        if (eng::Object* view = view_.Get(); view && sdk && sdk->Views())
            sdk->Views()->Place(*view, AnchorOf(position));
    }
    void Destroy() override {
        if (destroyed_) return;
        // Must come before destroyed_ is set, since SetVisible ignores every call after that.
        SetVisible(false);
        destroyed_ = true;
        if (eng::Object* view = view_.Get()) view->world().Destroy(*view);
    }

    bool visible() const { return visible_ && !destroyed_; }
    bool rectangle() const { return size_.kind == PrimaryNetAdSizeKind::MediumRectangle; }
    bool destroyed() const { return destroyed_; }

private:
    void SetVisible(bool visible) {
        if (destroyed_) return;
        visible_ = visible;
        if (eng::Object* view = view_.Get()) view->SetActive(visible);
    }

    eng::Ref<PrimaryNetLocal> sdk_;
    std::string unit_;
    PrimaryNetAdSize size_;
    PrimaryNetAdPosition position_;
    eng::Ref<eng::Object> view_;
    bool visible_ = false;
    bool loaded_ = false;
    bool destroyed_ = false;
};

/// An interstitial or app-open ad: shown once, on the full-screen panel.
class FullScreenAdLocal final : public services::PrimaryNetFullScreenAd,
                                public std::enable_shared_from_this<FullScreenAdLocal> {
public:
    FullScreenAdLocal(PrimaryNetLocal& sdk, std::string format, std::string unit)
        : sdk_(&sdk), format_(std::move(format)), unit_(std::move(unit)) {}

    // One object is good for one successful show; it is also refused when sdk_ no longer resolves.
    bool CanShowAd() const override { return !used_ && !destroyed_ && sdk_.Get(); }

    void Show() override {
        PrimaryNetLocal* sdk = sdk_.Get();
        if (!sdk) return;
        std::weak_ptr<FullScreenAdLocal> weak = weak_from_this();
        AdPanelLocal* panel = sdk->Panel();
        bool busy = panel && panel->shown();
        // The show is refused when the ad is spent, failDisplay is on or the panel is taken. A
        // refusal does not set used_, so an ad turned away by a busy panel can be shown later.
        if (!CanShowAd() || sdk->failDisplay || busy) {
            std::string message =
                used_ || destroyed_ ? "The ad has already been used." : "Another ad is on the screen.";
            // Replaces either text above, so while failDisplay is on a used ad reports this one as
            // well.
            if (sdk->failDisplay) message = "The ad could not be shown.";
            sdk->Post([weak, message] {
                if (auto self = weak.lock()) self->OnAdFullScreenContentFailed.Raise(message);
            });
            return;
        }
        // Set before anything is posted or opened, so a second Show during the delay is refused.
        used_ = true;
        sdk->lastShownUnit = unit_;
        // Copied now, so changing paidMicros during the delay does not alter what this impression
        // pays.
        int micros = sdk->paidMicros;
        // Posted before Closed can post its own call, which matters without a panel, where the ad
        // closes inside this same Show.
        sdk->Post([weak, micros] {
            auto self = weak.lock();
            if (!self) return;
            self->OnAdFullScreenContentOpened.Raise();
            self->OnAdImpressionRecorded.Raise();
            self->OnAdPaid.Raise(micros, "USD");
        });
        if (!panel) {
            Closed();
            return;
        }
        // The panel was found free above. Its callbacks arrive in the middle of the panel's Close
        // or Click, so both only post, and the ad code hears of them from a later update.
        panel->Show(format_, kNetwork, unit_,
                    {[weak] {
                         if (auto self = weak.lock()) self->Closed();
                     },
                     [weak] {
                         // The ad is looked up twice, now to reach the sdk and again on delivery,
                         // because it may be dropped in between.
                         auto self = weak.lock();
                         PrimaryNetLocal* s = self ? self->sdk_.Get() : nullptr;
                         if (s)
                             s->Post([weak] {
                                 if (auto me = weak.lock()) me->OnAdClicked.Raise();
                             });
                     }});
    }

    // Only bars later shows; an ad already on the panel stays there until the panel is closed.
    void Destroy() override { destroyed_ = true; }

private:
    void Closed() {
        PrimaryNetLocal* sdk = sdk_.Get();
        if (!sdk) return;
        std::weak_ptr<FullScreenAdLocal> weak = weak_from_this();
        bool returnsFocus = format_ != "APPOPEN";  // app-open ads report no focus change, or they would chain
        sdk->Post([weak, returnsFocus] {
            if (auto self = weak.lock()) self->OnAdFullScreenContentClosed.Raise();
            // Outside the check on self, so the focus comes back even if the ad was dropped during
            // the delay. It follows the closed event, whose handlers therefore run first.
            if (returnsFocus) services::ads::ApplicationFocus().Raise(true);
        });
    }

    eng::Ref<PrimaryNetLocal> sdk_;
    std::string format_;
    std::string unit_;
    bool used_ = false;
    bool destroyed_ = false;
};

}  // namespace

void PrimaryNetLocal::Describe(eng::Fields& f) {
    f("fill", fill);
    f("failDisplay", failDisplay);
    f("adapterReady", adapterReady);
    f("adapterClassName", adapterClassName);
    f("answerFrames", answerFrames, {.min = 1});
    f("paidMicros", paidMicros, {.min = 0});
    f("panel", panel);
    f("views", views);
    f("initialisations", initialisations);
    f("bannerViews", bannerViews);
    f("visibleBanners", visibleBanners);
    f("visibleRectangles", visibleRectangles);
}

void PrimaryNetLocal::OnCreate() {
    PrimaryNetSdk::Register(*this);
}

void PrimaryNetLocal::OnDestroy() {
    PrimaryNetSdk::Unregister(*this);
}

void PrimaryNetLocal::Post(std::function<void()> call) {
    answers_.Post(answerFrames, std::move(call));
}

void PrimaryNetLocal::OnUpdate() {
    // Runs first, so that views created, hidden or destroyed by an answer are already right in
    // this frame's counts.
    answers_.Run();

    // The list holds weak pointers so that it does not prolong a view's life. Dropped views are
    // removed here; destroyed ones that are still held stay listed and are skipped below.
    std::erase_if(views_, [](const std::weak_ptr<services::PrimaryNetBannerView>& v) { return v.expired(); });
    bannerViews = 0;
    visibleBanners = 0;
    visibleRectangles = 0;
    for (const auto& weak : views_) {
        // The downcast holds because CreateBannerView, which fills the list, adds nothing but
        // BannerViewLocal objects. Keep to that when adding another kind of view.
        auto view = std::static_pointer_cast<BannerViewLocal>(weak.lock());
        if (!view || view->destroyed()) continue;
        ++bannerViews;
        // The conditional picks the counter to raise. A visible banner, a hidden banner and a
        // visible rectangle give bannerViews 3, visibleBanners 1 and visibleRectangles 1.
        if (view->visible()) ++(view->rectangle() ? visibleRectangles : visibleBanners);
    }
}

void PrimaryNetLocal::Initialize(InitializeCallback done) {
    ++initialisations;
    // Built at the request, so switching adapterReady during the delay does not change this
    // answer, unlike fill, which loads read on delivery.
    std::vector<services::PrimaryNetAdapterStatus> adapters{
        {adapterClassName, adapterReady, adapterReady ? "Ready." : "The local adapter is switched off."}};
    Post([done = std::move(done), adapters] { done(adapters); });
}

std::shared_ptr<services::PrimaryNetBannerView> PrimaryNetLocal::CreateBannerView(const std::string& unit,
                                                                                  PrimaryNetAdSize size,
                                                                                  PrimaryNetAdPosition position) {
    auto view = std::make_shared<BannerViewLocal>(*this, unit, size, position);
    views_.push_back(view);
    return view;
}

// Shared by interstitials and app-open ads. The format travels into the ad, where it picks the
// panel's heading and decides whether closing returns the focus. The unit is recorded at once, so
// loads that later fail are in loadRequests too.
void PrimaryNetLocal::LoadFullScreen(const char* format, const std::string& unit, LoadCallback done) {
    loadRequests.push_back(unit);
    eng::Ref<PrimaryNetLocal> self(this);
    // The closure outlives this call, so it gets a copy of the text instead of the pointer.
    std::string kind = format;
    Post([self, kind, unit, done = std::move(done)] {
        PrimaryNetLocal* sdk = self.Get();
        if (!sdk) return;
        if (!sdk->fill) {
            std::string error = "No fill.";
            done(nullptr, &error);
            return;
        }
        done(std::make_shared<FullScreenAdLocal>(*sdk, kind, unit), nullptr);
    });
}

void PrimaryNetLocal::LoadInterstitial(const std::string& unit, const services::PrimaryNetAdRequest&,
                                       LoadCallback done) {
    LoadFullScreen("INTER", unit, std::move(done));
}

void PrimaryNetLocal::LoadAppOpen(const std::string& unit, const services::PrimaryNetAdRequest&, LoadCallback done) {
    LoadFullScreen("APPOPEN", unit, std::move(done));
}

int PrimaryNetLocal::ScreenWidthPoints() const {
    // Without a view layer 2 units per point are assumed, giving 1920 / 2 = 960; a layer with 3
    // gives 640. The cast drops any fraction.
    float units = views.Get() ? views->unitsPerPoint : 2;
    return int(1920 / units);
}

}  // namespace services::local
