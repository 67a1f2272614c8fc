/*
 * Runs a scene load behind a full-screen cover with a progress bar. LoadScene finds or builds the
 * screen through Of, then Begin resets the counters, settles the mode and shows the object. From
 * there OnUpdate does the work frame by frame, taking the stage from Waiting back to Idle, with
 * Switching in between for a timed load. The bar shows the smaller of the time share and
 * LoaderProgress, so neither a quick load nor a short minimum fills it alone.
 */
#include "engine/ui/loading_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/ui_text.h"

namespace eng {
namespace {

ComponentRegistration<LoadingScreen> registration("LoadingScreen");

constexpr int kSortingOrder = 30000;  // over every other canvas

}  // namespace

void LoadingScreen::Describe(Fields& f) {
    f("title", title);
    f("bar", bar);
    f("percent", percent);
    f("OnFinished", OnFinished);
}

void LoadingScreen::OnCreate() {
    std::vector<LoadingScreen*> screens;
    world().FindComponents(screens, true);
    // The newcomer destroys itself, so the screen that was there first keeps its state and the
    // load it may be running.
    for (LoadingScreen* other : screens)
        if (other != this && !other->object().IsDestroyed()) {
            log::Info("[LoadingScreen] {} gives way to the loading screen already there", object().Path());
            world().Destroy(object());
            return;
        }
    if (!object().parent()) world().MakePersistent(object());
}

LoadingScreen& LoadingScreen::Of(World& world) {
    std::vector<LoadingScreen*> screens;
    world.FindComponents(screens, true);
    for (LoadingScreen* s : screens)
        if (!s->object().IsDestroyed()) return *s;
    Object& root = world.CreateObject("LoadingScreen");
    world.MakePersistent(root);
    // Inactive from the start, so a freshly built screen stays hidden until Begin activates it.
    root.SetActive(false);
    auto& screen = root.Add<LoadingScreen>();
    screen.Build();
    return screen;
}

bool LoadingScreen::LoadScene(World& world, std::string scene, float minimumSeconds, Mode mode) {
    return Of(world).Begin(std::move(scene), minimumSeconds, mode);
}

void LoadingScreen::Build() {
    Object& root = object();
    root.Add<UiRect>();
    root.Add<Canvas>().sortingOrder = kSortingOrder;
    auto& cover = root.Add<UiImage>();
    cover.color = Color{0.05f, 0.06f, 0.09f, 1};

    Object& art = world().CreateObject("Art", &root);
    art.Add<UiRect>().Stretch();

    Object& titleObject = world().CreateObject("Title", &root);
    titleObject.Add<UiRect>().Place(Vec2(0.5f, 0), Vec2(0, 190), Vec2(1200, 80));
    auto& titleText = titleObject.Add<UiText>();
    titleText.text = "<b>" + title + "</b>";
    titleText.size = 44;
    titleText.color = ui_style::kText;

    Object& track = world().CreateObject("Track", &root);
    track.Add<UiRect>().Place(Vec2(0.5f, 0), Vec2(0, 120), Vec2(900, 18));
    auto& trackImage = track.Add<UiImage>();
    trackImage.color = ui_style::kTrack;
    // Half the track's height of 18, which rounds the ends fully.
    trackImage.cornerRadius = 9;
    Object& fill = world().CreateObject("Fill", &track);
    fill.Add<UiRect>().Stretch();
    auto& barImage = fill.Add<UiImage>();
    bar = Ref<UiImage>(&barImage);
    barImage.color = ui_style::kAccent;
    barImage.cornerRadius = 9;
    barImage.fill = FillMethod::Horizontal;
    barImage.fillAmount = 0;

    Object& percentObject = world().CreateObject("Percent", &root);
    percentObject.Add<UiRect>().Place(Vec2(0.5f, 0), Vec2(0, 70), Vec2(400, 50));
    auto& percentText = percentObject.Add<UiText>();
    percentText.size = 28;
    percentText.color = ui_style::kTextDim;
    percent = Ref<UiText>(&percentText);
}

bool LoadingScreen::Begin(std::string scene, float minimumSeconds, Mode mode) {
    if (busy()) {
        log::Info("[LoadingScreen] {} is loading; the request for {} is ignored", scene_, scene);
        return false;
    }
    scene_ = std::move(scene);
    // With NaN or infinity the test elapsed_ >= minimum_ would stay false and the screen would not
    // close, so both count as 0, as do negative times.
    minimum_ = std::isfinite(minimumSeconds) ? std::max(minimumSeconds, 0.0f) : 0.0f;
    mode_ = mode;
    elapsed_ = shown_ = 0;
    stage_ = Stage::Waiting;
    loading_.reset();
    auto* library = ContentLibrary::Of(world());
    if (mode_ == Mode::Reading && library) loading_ = library->LoadSceneAsync(scene_);
    // With no content library, or no load handed back by it, the world loads the scene itself at
    // the end of the wait.
    if (!loading_) mode_ = Mode::Timed;
    object().SetActive(true);
    if (bar) bar->fillAmount = 0;
    if (percent) percent->text = "0 %";
    return true;
}

float LoadingScreen::LoaderProgress() const {
    // Held at 0.99 until the work is over, which is done() for a read and the Switching stage for
    // a timed load.
    if (mode_ == Mode::Timed) return stage_ == Stage::Switching ? 1.0f : 0.99f;
    return loading_ ? (loading_->done() ? 1.0f : std::clamp(loading_->progress(), 0.0f, 0.99f)) : 1.0f;
}

void LoadingScreen::OnUpdate() {
    if (stage_ == Stage::Idle) return;
    elapsed_ += world().time().unscaledDeltaTime;
    // With a minimum of 4 s, 1 s gives 0.25. A minimum of 0 counts as full at once and avoids the
    // division.
    float timeShare = minimum_ > 0 ? std::min(elapsed_ / minimum_, 1.0f) : 1.0f;
    if (stage_ == Stage::Waiting && elapsed_ >= minimum_) {
        if (mode_ == Mode::Timed) {
            world().LoadScene(scene_);  // at the start of the next frame
            stage_ = Stage::Switching;
            // Counting starts with the next update, the frame in which the scene is swapped; the
            // cover stays up through it and closes in the update after.
            switchFrames_ = 0;
        } else if (!loading_ || loading_->done()) {
            // A failed read is logged but ends like a good one: the screen closes and OnFinished
            // is raised.
            if (loading_ && loading_->failed()) log::Error("[LoadingScreen] Scene {} did not load", scene_);
            Finish();
            // A handler run by Finish may have begun another load, so its fresh progress must not
            // be overwritten below.
            return;
        }
    } else if (stage_ == Stage::Switching && ++switchFrames_ >= 2) {
        Finish();
        return;
    }
    shown_ = std::min(timeShare, LoaderProgress());
    if (bar) bar->fillAmount = shown_;
    if (percent) percent->text = fmt::format("{} %", int(shown_ * 100));
}

void LoadingScreen::Finish() {
    // The stage is reset and the object hidden before the event, so a handler can call LoadScene:
    // Begin no longer finds the screen busy, and its activation is not undone.
    stage_ = Stage::Idle;
    shown_ = 1;
    loading_.reset();
    object().SetActive(false);
    OnFinished.Raise();
}

}  // namespace eng
