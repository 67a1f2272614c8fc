#pragma once
// The end of every mission, won or failed, for the layers below the missions (the wanted level clears its units
// on it). Registered by the gameplay scene's mission session.

#include "engine/scene/event.h"

class IMissionEvents {
public:
    virtual ~IMissionEvents() = default;
    virtual eng::Event<>& MissionEnded() = 0;
};
