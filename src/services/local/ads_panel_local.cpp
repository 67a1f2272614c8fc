/*
 * Puts a test ad over the game and holds the game still until it goes. Show fills in the texts,
 * stores the listener, activates the root object and pauses; Hide undoes this in silence, and
 * Close does the same and then calls the listener. Whether an ad is up is read from the root's own
 * active flag, so the root must start inactive for the first Show to succeed.
 */
#include "services/local/ads_panel_local.h"

#include "engine/audio/audio.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"

namespace services::local {
namespace {
eng::ComponentRegistration<AdPanelLocal> registration("AdPanelLocal");

std::string HeadingOf(const std::string& format) {
    if (format == "INTER") return "Test interstitial";
    if (format == "REWARDED") return "Test rewarded video";
    if (format == "APPOPEN") return "Test app-open ad";
    return "Test " + format;
}
}  // namespace

void AdPanelLocal::Describe(eng::Fields& f) {
    f("root", root);
    f("heading", heading);
    f("caption", caption);
    f("pausesGame", paused_);  // read-out
    f.Method("Close", &AdPanelLocal::Close);
    f.Method("Click", &AdPanelLocal::Click);
}

void AdPanelLocal::OnDestroy() {
    // Destroying the panel with an ad up must not leave the world paused; with none up this
    // changes nothing.
    PauseGame(false);
}

eng::Object& AdPanelLocal::Root() const {
    eng::Object* r = root.Get();
    return r ? *r : object();
}

bool AdPanelLocal::Show(const std::string& format, const std::string& network, const std::string& unit,
                        Listener listener) {
    if (shown()) return false;
    if (auto* h = heading.Get()) h->SetText(HeadingOf(format));
    if (auto* c = caption.Get()) c->SetText(network + " \xC2\xB7 unit " + unit);
    listener_ = std::move(listener);
    Root().SetActive(true);
    PauseGame(true);
    return true;
}

void AdPanelLocal::Hide() {
    listener_ = {};
    Root().SetActive(false);
    PauseGame(false);
}

bool AdPanelLocal::shown() const {
    return Root().activeSelf();
}

void AdPanelLocal::Close() {
    if (!shown()) return;
    // Taken out before Hide empties the listener. It is called last, when the panel is already
    // free, so the callback may open another ad.
    auto closed = std::move(listener_.closed);
    Hide();
    if (closed) closed();
}

void AdPanelLocal::Click() {
    if (shown() && listener_.clicked) listener_.clicked();
}

void AdPanelLocal::PauseGame(bool paused) {
    // Held input is let go only on a real change of state.
    if (paused == paused_) return;
    paused_ = paused;
    eng::World& w = world();
    w.time().gamePaused = paused;
    if (auto* audio = w.module<eng::Audio>()) audio->SetPaused(paused);
    // Whatever was held goes up, so that nothing is stuck down when the game comes back.
    w.input().ReleaseAll();
    w.input().HoldBindings(paused);
}

}  // namespace services::local
