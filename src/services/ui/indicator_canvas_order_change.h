#pragma once
// While enabled, puts the HUD navigation's canvas just below the canvas this sits on, so that a modal panel
// covers the markers; restores both orders when disabled.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Canvas;
}

class IndicatorCanvasOrderChange final : public eng::Component {
public:
    eng::Ref<eng::Canvas> mainCanvas;
    eng::Ref<eng::Canvas> indicatorCanvas;
    int mainCanvasOriginalOrder = 0;
    int indicatorCanvasOriginalOrder = 0;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    bool applied() const { return applied_; }

private:
    void Apply();

    bool applied_ = false;
};
