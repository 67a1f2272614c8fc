/*
 * Drives a state machine over two states that write each call into one journal, so a single list
 * shows which calls came and in what order. The machine passes its owner to a state on entry, and
 * the state writes to that owner from then on.
 */
#include "core/util/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace QM_Core {
namespace {

using eng::test::SceneFixture;

struct Brain {
    std::vector<std::string> journal;
};

/// Writes what the machine calls into its owner's journal.
class JournalState : public State<Brain*> {
public:
    void Enter(Brain* owner) override {
        owner_ = owner;
        owner_->journal.push_back("enter " + name());
    }
    void Execute() override { owner_->journal.push_back("execute " + name()); }
    void Exit() override { owner_->journal.push_back("exit " + name()); }

private:
    // Set only by Enter; Execute and Exit dereference it, so a state must be entered before either
    // is called.
    Brain* owner_ = nullptr;
};

struct StateMachineTest : ::testing::Test {
    SceneFixture s;
    Brain brain;
    // Members are built in order: the machine takes the address of brain, and the states below
    // need the scene s.
    StateMachine<Brain*> machine{&brain};
    JournalState& idle = s.Create("Idle").Add<JournalState>();
    JournalState& chase = s.Create("Chase").Add<JournalState>();
};

TEST_F(StateMachineTest, ChangingExitsTheOldStateThenEntersTheNewWithTheOwner) {
    machine.Execute();  // No state yet: nothing.
    machine.ChangeState(&idle);
    machine.Execute();
    machine.ChangeState(&chase);
    machine.ChangeState(&chase);  // The same state leaves and enters again.
    machine.Execute();
    EXPECT_EQ(brain.journal, (std::vector<std::string>{"enter Idle", "execute Idle", "exit Idle", "enter Chase",
                                                       "exit Chase", "enter Chase", "execute Chase"}));
    EXPECT_EQ(machine.CurrentState.Get(), &chase);
}

TEST_F(StateMachineTest, ADestroyedCurrentStateIsNoLongerCalled) {
    machine.ChangeState(&idle);
    s.world.Destroy(idle.object());
    s.Frame();
    // Drops the entry from before the destruction, so the list below proves that the dead state
    // got neither an execute nor an exit.
    brain.journal.clear();
    machine.Execute();
    machine.ChangeState(&chase);
    EXPECT_EQ(brain.journal, (std::vector<std::string>{"enter Chase"}));
}

}  // namespace
}  // namespace QM_Core
