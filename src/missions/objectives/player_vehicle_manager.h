#pragma once
// The channel through which the player's taking a vehicle reaches the mission objectives. The vehicle switch
// tells the scene's one manager through its port once the hero is seated, and the manager announces that vehicle.

#include "common/ports/vehicle_ports.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class PlayerVehicleManager final : public eng::Component {
public:
    /// The vehicle's own object.
    static inline eng::Event<eng::Object*> OnVehicleEntered;

    static void NotifyVehicleEntered(eng::Object* vehicle);
    /// The vehicle's own object while the player drives one, else nullptr.
    static eng::Object* CurrentVehicle();

    void OnCreate() override;
    void OnDestroy() override;

private:
    /// What the switch calls; it passes the word on.
    struct SwitchListener final : eng::Referable, IVehicleEntryListener {
        void NotifyVehicleEntered(eng::Object* vehicle) override;
    };

    SwitchListener switchListener_;
};

}  // namespace OpenWorldZorv
