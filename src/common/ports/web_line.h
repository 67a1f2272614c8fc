#pragma once
// The web line a fighter throws at his target in the middle of a combat clip. Registered by the gameplay scene's
// combat-feedback manager; with none registered, the clip plays without it.

namespace eng {
class Object;
}

class IWebLine {
public:
    virtual ~IWebLine() = default;
    /// From the fighter's right hand to his target; nothing when he has no target.
    virtual void ThrowWeb(eng::Object& fighter) = 0;
};
