#pragma once
// Passes every mission end on to the layers below the missions, which cannot hear the session's own events.

#include "common/ports/mission_events.h"
#include "engine/scene/component.h"

namespace OpenWorldZorv {

class MissionControllerZorv;

class MissionEndRelay final : public eng::Component, public IMissionEvents {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    eng::Event<>& MissionEnded() override { return missionEnded_; }

private:
    void Relay(MissionControllerZorv* mission);

    eng::Event<> missionEnded_;
};

}  // namespace OpenWorldZorv
