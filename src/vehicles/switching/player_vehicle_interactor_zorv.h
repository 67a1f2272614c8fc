#pragma once
// The hero's reach for vehicles: a trigger on him that tells the vehicle switch which vehicle he stands by. Its
// layer meets only the vehicles' get-in triggers.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class PlayerVehicleSwitchManagerZorv;

class PlayerVehicleInteractorZorv : public eng::Component {
public:
    eng::Ref<PlayerVehicleSwitchManagerZorv> vehicleSwitchManagerZorv;
    /// Set where the scene keeps the reach apart from the hero's rig: it moves under the hero at start.
    bool attachToHero = false;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
