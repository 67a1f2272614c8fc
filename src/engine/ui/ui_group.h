#pragma once
// Fades, blocks or disables a whole subtree of UI at once.

#include "engine/scene/component.h"

namespace eng {

class UiGroup final : public Component {
public:
    float alpha = 1;            ///< Multiplies the alpha of everything below.
    bool blocksPointer = true;  ///< False: pointers pass through the subtree to whatever lies behind.
    bool interactable = true;   ///< False: buttons and sliders below refuse clicks and keys.
    bool ignoreParentGroups = false;

    void Describe(Fields& f) override;
};

}  // namespace eng
