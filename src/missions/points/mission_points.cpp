/*
 * Registers the three simple point kinds by name, and routes a bomb's expired time to the defusal
 * desk's blast, falling back to the base class when no desk instance exists.
 */
#include "missions/points/mission_points.h"

#include "engine/scene/registry.h"
#include "missions/minigames/bomb_diffuse_manager.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<FightMissionPoint> fight("FightMissionPoint");
eng::ComponentRegistration<ParkourMissionPoint> parkour("ParkourMissionPoint");
eng::ComponentRegistration<BombMissionPoint> bomb("BombMissionPoint");
}  // namespace

void BombMissionPoint::OnTimeUp() {
    if (BombDiffuseManager* manager = BombDiffuseManager::instance())
        manager->BlastBomb();
    else
        BaseMissionPoint::OnTimeUp();
}

}  // namespace OpenWorldZorv
