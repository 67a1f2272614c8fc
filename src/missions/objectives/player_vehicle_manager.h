#pragma once
// The channel through which the player's taking a vehicle reaches the mission objectives. The scene's one
// manager watches who the current player is: the moment it becomes a vehicle's own object, that vehicle is
// announced once.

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

    void OnUpdate() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::Object> lastPlayer_;
};

}  // namespace OpenWorldZorv
