#pragma once
// Asks the camera on its object to keep the depth of each frame it draws in a texture, for effects that read the
// scene's depth. Switching it off asks nothing back.

#include "engine/scene/component.h"

class ForceDepthTexture final : public eng::Component {
public:
    void OnEnable() override;
};
