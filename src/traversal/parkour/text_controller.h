#pragma once
// A label of the parkour demonstration scene that keeps turning to face the way the main camera looks, at up to
// 500 degrees a second.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
}

namespace JN_ParkourSystem {

class TextController : public eng::Component {
public:
    eng::Ref<eng::Object> cam;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace JN_ParkourSystem
