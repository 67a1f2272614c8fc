#pragma once
// Generic states and the machine that drives them: the brains of the non-player fighters keep one machine each and
// step it from their own per-frame hook; the machine has no clock of its own.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_Core {

/// A state component; concrete states override what they need.
template <class T>
class State : public eng::Component {
public:
    /// The state became current.
    virtual void Enter(T owner) {}
    /// One step of the owning machine while current.
    virtual void Execute() {}
    /// The state stops being current.
    virtual void Exit() {}
};

template <class T>
class StateMachine {
public:
    explicit StateMachine(T owner) : _owner(owner) {}

    /// Empty until the first ChangeState, and again if the state's object is destroyed.
    eng::Ref<State<T>> CurrentState;

    /// Leaves the current state and enters newState; changing to the current state leaves and enters it again.
    void ChangeState(State<T>* newState) {
        if (State<T>* current = CurrentState.Get()) current->Exit();
        CurrentState.Reset(newState);
        if (newState) newState->Enter(_owner);
    }

    void Execute() {
        if (State<T>* current = CurrentState.Get()) current->Execute();
    }

    T owner() const { return _owner; }

private:
    T _owner;
};

}  // namespace QM_Core
