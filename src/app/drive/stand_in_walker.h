#pragma once
// Walks its object on its character capsule with the move axes, along world axes, falling with gravity: someone
// for the driver's scripts to walk into triggers where a scene has no hero of its own.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class CharacterCapsule;
}

namespace app {

class StandInWalker : public eng::Component {
public:
    float speed = 4.5f;  ///< m/s at a full stick.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    eng::Ref<eng::CharacterCapsule> capsule_;
    float fallSpeed_ = 0;
};

}  // namespace app
