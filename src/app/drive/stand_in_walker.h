#pragma once
// A stand-in for the hero in proving scenes: walks its capsule along the movement axes, relative to its heading
// (it strafes, never turns), with a camera child behind it. Scenes that prove something other than the hero's own
// movement use it.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace app {

class StandInWalker : public eng::Component {
public:
    float speed = 4.5f;     ///< m/s.
    float gravity = 9.81f;  ///< m/s².
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    eng::Ref<eng::Transform> view;  ///< Walking is relative to its heading; its own when not set.

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

private:
    float fall_ = 0;
};

}  // namespace app
