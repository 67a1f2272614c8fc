#pragma once
// Switches an object on or off once the current player is far enough from it (or near enough), for the city's
// wrecks and hurt civilians, which come back only out of the player's sight.

#include <functional>

namespace eng {
class Object;
}

class IDistanceWatch {
public:
    virtual ~IDistanceWatch() = default;
    /// Ignored for no object, or one already watched. isFar: wait until farther than distance (m); otherwise
    /// until within it. Then onComplete (may be empty), then the object's active state becomes state.
    virtual void ObjectStatus(eng::Object* obj, float distance, bool isFar, bool state,
                              std::function<void()> onComplete) = 0;
};
