#pragma once
// A character that throws grenades from an event of its attack clip. The thrower lives with the missions' enemies;
// the combat clips find it on the character by this interface, and without one the event does nothing.

class IGrenadeThrower {
public:
    virtual ~IGrenadeThrower() = default;
    virtual void ThrowGrenade() = 0;
};
