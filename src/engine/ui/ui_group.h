#pragma once
// Fades, blocks or disables a whole subtree of UI at once.

#include "engine/tween/tween_targets.h"
#include "engine/ui/ui_part.h"

namespace eng {

class UiGroup final : public UiPart, public FadeTarget {
public:
    UiGroup() : UiPart(Kind::Group) {}
    float alpha = 1;            ///< Multiplies the alpha of everything below.
    bool blocksPointer = true;  ///< False: pointers pass through the subtree to whatever lies behind.
    bool interactable = true;   ///< False: buttons and sliders below refuse clicks and keys.
    bool ignoreParentGroups = false;

    void Describe(Fields& f) override;
    float FadeAlpha() const override { return alpha; }
    void SetFadeAlpha(float a) override { alpha = a; }
};

}  // namespace eng
