/*
 * Makes labelled ad views by copying a template, then pins them to a point of the screen. Create
 * fixes the size and Place the position; they share one convention, that horizontal anchors of 0
 * and 1 mark a view as wide as the screen.
 */
#include "services/local/ad_views_local.h"

#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace services::local {
namespace {
eng::ComponentRegistration<AdViewsLocal> registration("AdViewsLocal");

// A template without this child or its text is left as it is.
void SetText(eng::Object& view, const char* child, const std::string& text) {
    if (eng::Object* o = view.Find(child))
        if (auto* t = o->Get<eng::UiText>()) t->SetText(text);
}
}  // namespace

void AdViewsLocal::Describe(eng::Fields& f) {
    f("bannerTemplate", bannerTemplate);
    f("rectangleTemplate", rectangleTemplate);
    f("unitsPerPoint", unitsPerPoint, {.unit = "canvas units", .min = 0.1f});
}

eng::Object* AdViewsLocal::Create(const std::string& name, bool rectangle, eng::Vec2 size, const std::string& heading,
                                  const std::string& caption) {
    eng::Object* original = (rectangle ? rectangleTemplate : bannerTemplate).Get();
    // Without a template there is no view, so callers must expect nullptr.
    if (!original) return nullptr;
    eng::Object& view = eng::Instantiate(*original, &object());
    view.SetActive(false);
    view.SetName(name);
    if (auto* rect = view.Get<eng::UiRect>()) {
        // A 320 x 50 banner at 2 units per point becomes 640 x 100.
        rect->size = size * unitsPerPoint;
        if (size.x <= 0) {  // as wide as the screen
            rect->anchorMin.x = 0;
            rect->anchorMax.x = 1;
            // Between stretched anchors the size is added to the anchored width, so zero means an
            // exact fit.
            rect->size.x = 0;
        }
    }
    SetText(view, "Heading", heading);
    SetText(view, "Caption", caption);
    return &view;
}

void AdViewsLocal::Place(eng::Object& view, eng::Vec2 anchor) const {
    auto* rect = view.Get<eng::UiRect>();
    if (!rect) return;
    bool fullWidth = rect->anchorMin.x == 0 && rect->anchorMax.x == 1;
    // Pulling a full-width view's anchors together would leave it zero units wide.
    if (!fullWidth) {
        rect->anchorMin.x = rect->anchorMax.x = anchor.x;
        rect->pivot.x = anchor.x;
    }
    rect->anchorMin.y = rect->anchorMax.y = anchor.y;
    // With the pivot equal to the anchor the view stays inside the edge: at 1 its top meets the
    // screen's top, at 0 its bottom the screen's bottom.
    rect->pivot.y = anchor.y;
    rect->anchoredPosition = eng::Vec2(0);
}

}  // namespace services::local
