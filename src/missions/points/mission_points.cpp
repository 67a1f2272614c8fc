#include "missions/points/mission_points.h"

#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<FightMissionPoint> fight("FightMissionPoint");
eng::ComponentRegistration<ParkourMissionPoint> parkour("ParkourMissionPoint");
}  // namespace
}  // namespace OpenWorldZorv
