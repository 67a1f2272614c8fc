#include "services/ui/indicator_canvas_order_change.h"

#include "engine/data/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_navigation.h"

namespace {
eng::ComponentRegistration<IndicatorCanvasOrderChange> registration("IndicatorCanvasOrderChange");
}

void IndicatorCanvasOrderChange::Describe(eng::Fields& f) {
    f("mainCanvas", mainCanvas);
    f("indicatorCanvas", indicatorCanvas);
}

void IndicatorCanvasOrderChange::OnEnable() {
    Apply();
}

void IndicatorCanvasOrderChange::OnStart() {
    Apply();
}

void IndicatorCanvasOrderChange::Apply() {
    if (!mainCanvas) mainCanvas = GetInParent<eng::Canvas>(true);
    if (!indicatorCanvas)
        if (auto* navigation = world().FindComponent<eng::HudNavigation>(true))
            indicatorCanvas = navigation->GetInParent<eng::Canvas>(true);
    if (!mainCanvas || !indicatorCanvas) return;
    // A second call before the first disable (the one before the first frame) would otherwise remember the
    // lowered order as the original, and the markers would never come back up.
    if (!applied_) {
        mainCanvasOriginalOrder = mainCanvas->sortingOrder;
        indicatorCanvasOriginalOrder = indicatorCanvas->sortingOrder;
    }
    indicatorCanvas->sortingOrder = mainCanvas->sortingOrder - 2;
    applied_ = true;
}

void IndicatorCanvasOrderChange::OnDisable() {
    if (!applied_) return;
    if (mainCanvas) mainCanvas->sortingOrder = mainCanvasOriginalOrder;
    if (indicatorCanvas) indicatorCanvas->sortingOrder = indicatorCanvasOriginalOrder;
    applied_ = false;
}
