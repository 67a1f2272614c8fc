/*
 * Checks which handlers an Event calls, and in what order, when the list changes between raises,
 * during one, or because a receiver is destroyed. Tests subscribe Listener members or lambdas,
 * raise with a number, and compare the lines the handlers wrote to one shared list.
 */
#include "engine/scene/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace eng {
namespace {

using Lines = std::vector<std::string>;

class Listener : public Component {
public:
    Lines* heard = nullptr;
    void Hear(int n) { heard->push_back(name() + std::to_string(n)); }
};

struct EventTest : ::testing::Test {
    test::SceneFixture s;
    Lines heard;
    Event<int> event;

    Listener& Make(const std::string& name) {
        auto& l = s.Create(name).Add<Listener>();
        l.heard = &heard;
        return l;
    }
};

TEST_F(EventTest, SubscriptionOrderDuplicatesAndRemovalTakingOne) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Hear);
    event.Add(&a, &Listener::Hear);
    event.Raise(1);
    EXPECT_EQ(heard, (Lines{"a1", "b1", "a1"}));

    // The list a, b, a becomes a, b, so the latest matching entry is the one taken; losing the
    // first would give b2 before a2 below.
    EXPECT_TRUE(event.Remove(&a, &Listener::Hear));
    event.Raise(2);
    EXPECT_EQ(heard, (Lines{"a1", "b1", "a1", "a2", "b2"}));
    EXPECT_TRUE(event.Remove(&a, &Listener::Hear));
    EXPECT_FALSE(event.Remove(&a, &Listener::Hear));
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, RaisingWalksASnapshotOfTheHandlers) {
    Listener& a = Make("a");
    uint64_t later = 0;
    uint64_t adder = event.Add([&](int n) {
        heard.push_back("adder" + std::to_string(n));
        later = event.Add([&](int m) { heard.push_back("later" + std::to_string(m)); });
    });
    event.Add([&](int n) {
        heard.push_back("remover" + std::to_string(n));
        event.Remove(&a, &Listener::Hear);
        event.Remove(adder);
    });
    event.Add(&a, &Listener::Hear);
    event.Raise(1);
    // Added during the raise: not in it; removed during it: still in it.
    EXPECT_EQ(heard, (Lines{"adder1", "remover1", "a1"}));
    heard.clear();
    event.Raise(2);
    // The adder ran once before it was removed, so there is exactly one later handler.
    EXPECT_EQ(heard, (Lines{"remover2", "later2"}));
    EXPECT_NE(later, 0u);
}

TEST_F(EventTest, ReEnteredRaiseSeesTheListAsItIsThen) {
    int depth = 0;
    event.Add([&](int n) {
        heard.push_back("outer" + std::to_string(n));
        // Only the outermost call adds and raises again; without the guard the recursion would not
        // end. The inner raise reaches the new handler, while the outer one, already under way,
        // does not, hence no "new1".
        if (depth++ == 0) {
            event.Add([&](int m) { heard.push_back("new" + std::to_string(m)); });
            event.Raise(n + 1);
        }
    });
    event.Raise(1);
    EXPECT_EQ(heard, (Lines{"outer1", "outer2", "new2"}));
}

TEST_F(EventTest, AHandlerThatAddsManyMoreKeepsItsOwnState) {
    // Growing the list under a running handler must not move that handler.
    std::string state(64, 'x');
    // The string is copied into the closure and read only after a hundred additions, so a handler
    // moved or freed meanwhile would show.
    event.Add([&, state](int) {
        for (int i = 0; i < 100; ++i)
            event.Add([](int) {});
        heard.push_back(state);
    });
    event.Raise(0);
    EXPECT_EQ(heard, Lines{std::string(64, 'x')});
}

TEST_F(EventTest, DestroyedReceiversAreSkipped) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.Add(&a, &Listener::Hear);
    // The last argument ties the lambda to b, so it falls silent with b although it is no member
    // of it.
    event.Add([&](int n) { heard.push_back("owned" + std::to_string(n)); }, &b);
    event.Add(&b, &Listener::Hear);
    s.world.Destroy(b.object());
    s.Frame();
    event.Raise(1);
    EXPECT_EQ(heard, Lines{"a1"});
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace eng
