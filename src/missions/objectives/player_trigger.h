#pragma once
// The missions' arrival sensor: a trigger volume that reports the hero arriving and leaving, and when asked a
// vehicle that the player drives.

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace eng {
class Collider;
}

class IDriveSource;

namespace OpenWorldZorv {

class PlayerTrigger final : public eng::Component {
public:
    bool alsoCheckPlayerCar = false;  ///< Also report vehicles the player drives.
    /// The hero's object, or the object of the vehicle he drives.
    eng::Event<eng::Object*> OnPlayerEntered;
    eng::Event<eng::Object*> OnPlayerExited;

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    /// The object of the player's hub when the collider is part of him, else nullptr.
    static eng::Object* PlayerOf(eng::Collider& other);
    /// The drivable vehicle the collider belongs to, else nullptr.
    static IDriveSource* DriveSourceOf(eng::Collider& other);
    static bool IsPlayerDriving(IDriveSource* source);
};

}  // namespace OpenWorldZorv
