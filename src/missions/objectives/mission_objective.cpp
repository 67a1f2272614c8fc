/*
 * Marks a step done once; the flag is set before the event, so a listener calling back in changes
 * nothing.
 */
#include "missions/objectives/mission_objective.h"

#include "common/game_debug_zorv.h"

namespace OpenWorldZorv {

void MissionObjective::CompleteObjective() {
    if (isCompleted_) return;
    isCompleted_ = true;
    GameDebugZorv::Log("Objective complete!");
    OnObjectiveCompleted.Raise(this);
}

}  // namespace OpenWorldZorv
