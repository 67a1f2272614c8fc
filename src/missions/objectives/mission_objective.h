#pragma once
// The base of every mission step's objective. The controller initialises every step's objective when the mission
// begins, starts the step's objective when its turn comes and resets them all when the mission is stopped. The one
// way a step ends is CompleteObjective.

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace OpenWorldZorv {

class MissionObjective : public eng::Component {
public:
    /// Raised once per completion, with the objective itself.
    eng::Event<MissionObjective*> OnObjectiveCompleted;

    bool IsCompleted() const { return isCompleted_; }

    /// The step begins; the controller is already listening, and the objective may complete inside this call.
    virtual void StartObjective() = 0;
    virtual void UpdateObjective() = 0;
    /// Once for every step of the mission when its first step is about to be scheduled.
    virtual void InitializeObjective() = 0;
    /// The mission was stopped (failure, deselection, scene end). The base never clears IsCompleted: each
    /// objective clears it itself where it begins again.
    virtual void ResetObjectives() = 0;

    /// Marks the objective done and tells the controller; nothing when it is done already.
    void CompleteObjective();

protected:
    void SetIsCompleted(bool completed) { isCompleted_ = completed; }

private:
    bool isCompleted_ = false;
};

}  // namespace OpenWorldZorv
