/*
 * Port registration spans the component's whole life, while the listener on the session's end
 * event exists only while the component is enabled.
 */
#include "missions/session/mission_end_relay.h"

#include "common/ports/port.h"
#include "engine/scene/registry.h"
#include "missions/session/game_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MissionEndRelay> registration("MissionEndRelay");
}

void MissionEndRelay::OnCreate() {
    Port<IMissionEvents>::Register(*this);
}

void MissionEndRelay::OnEnable() {
    GameManagerZorv::OnMissionEndEvent.Add(this, &MissionEndRelay::Relay);
}

void MissionEndRelay::OnDisable() {
    GameManagerZorv::OnMissionEndEvent.Remove(this, &MissionEndRelay::Relay);
}

// Unregistering comes first, so nobody can reach the event through the port while its listeners
// are being dropped.
void MissionEndRelay::OnDestroy() {
    Port<IMissionEvents>::Unregister(*this);
    missionEnded_.Clear();
}

void MissionEndRelay::Relay(MissionControllerZorv*) {
    missionEnded_.Raise();
}

}  // namespace OpenWorldZorv
