#pragma once
// Who the hero of this run is, for the lines he speaks in dialogues. Registered by the player manager.

#include <string>

class IPlayerProfile {
public:
    virtual ~IPlayerProfile() = default;
    virtual std::string PlayerName() = 0;
    /// An icon name, as the UI's <icon=NAME> tag takes it; empty for none.
    virtual std::string PlayerIcon() = 0;
};
