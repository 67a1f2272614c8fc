#pragma once
// Who the player is: the hero rig, and what he controls now (the hero on foot, the vehicle while driving).
// Registered by the gameplay scene's player manager.

namespace eng {
class Object;
}

/// Templates of the seated driver figures of the active hero; none where he has none.
struct DriverAvatars {
    eng::Object* car = nullptr;  ///< Cars and tanks.
    eng::Object* bike = nullptr;
    eng::Object* helicopter = nullptr;  ///< Helicopters and aeroplanes.
};

class ICurrentPlayer {
public:
    virtual ~ICurrentPlayer() = default;
    /// The object whose position counts as the player's: the hero, or the vehicle he drives.
    virtual eng::Object* CurrentPlayer() = 0;
    /// The hero rig; it stays the same while he drives.
    virtual eng::Object* CurrentSuperHero() = 0;
    /// The vehicle switch hands control to a vehicle's object, and back to the hero.
    virtual void SetCurrentPlayer(eng::Object* player) = 0;
    virtual DriverAvatars CurrentDriverAvatars() { return {}; }
};
