#pragma once
// Turns a traffic motorbike's handlebar with the steering the traffic gives it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Trov::TrafficSystem {

class UpdateHandlebar : public eng::Component {
public:
    eng::Ref<eng::Transform> handlebar;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    int _listIndex = -1;
};

}  // namespace Trov::TrafficSystem
