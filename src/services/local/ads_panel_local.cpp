#include "services/local/ads_panel_local.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_text.h"

namespace services::local {
namespace {
eng::ComponentRegistration<AdPanelLocal> registration("AdPanelLocal");

std::string HeadingOf(const std::string& format) {
    if (format == "INTER") return "Interstitial";
    if (format == "REWARDED") return "Rewarded video";
    if (format == "APPOPEN") return "App-open ad";
    return format;
}
}  // namespace

void AdPanelLocal::Describe(eng::Fields& f) {
    f("root", root);
    f("heading", heading);
    f("caption", caption);
}

eng::Object& AdPanelLocal::Root() const {
    eng::Object* r = root.Get();
    return r ? *r : object();
}

void AdPanelLocal::Show(const std::string& format, const std::string& network, const std::string& unit) {
    if (auto* h = heading.Get()) h->SetText(HeadingOf(format));
    if (auto* c = caption.Get()) c->SetText(network + "  \xC2\xB7  unit " + unit);
    Root().SetActive(true);
}

void AdPanelLocal::Hide() {
    Root().SetActive(false);
}

bool AdPanelLocal::shown() const {
    return Root().activeSelf();
}

}  // namespace services::local
