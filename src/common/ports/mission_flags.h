#pragma once
// What the city's actors ask of the running session. Registered by the gameplay scene's session manager; with none
// registered, no arena is running.

class IMissionFlags {
public:
    virtual ~IMissionFlags() = default;
    /// True once the arena has started in this scene.
    virtual bool IsInArena() const = 0;
};
