#pragma once
// The screen's speed lines, which play while the hero swings. Registered by the gameplay scene's speed-lines
// manager; with none registered the swing goes without them.

class ISpeedLines {
public:
    virtual ~ISpeedLines() = default;
    virtual void EnableMotionBlur() = 0;
    virtual void DisableMotionBlur() = 0;
};
