#pragma once
// A debugging aid, never part of a shipped scene: 1 plays at full speed, 2 slows the game to `speed`, 3 marks a
// break in the log, P reloads the scene.

#include "engine/scene/component.h"

namespace QM_ThirdPerson {

class Slowmotion : public eng::Component {
public:
    float speed = 0.1f;  ///< The slow time scale.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
};

}  // namespace QM_ThirdPerson
