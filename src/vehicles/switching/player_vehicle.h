#pragma once
// A bare seat for scene events: puts an object on the seat and takes it off at the exit point.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class PlayerVehicle : public eng::Component {
public:
    eng::Ref<eng::Transform> DriveSeat;
    eng::Ref<eng::Transform> ExitPos;
    eng::Ref<eng::Object> Driver;

    void Describe(eng::Fields& f) override;
    void EnterPlayer(eng::Object* player);
    void ExitPlayer();
};
