/*
 * Tests selection by stick and keys over lists and grids whose items merely record what they are
 * told. A selector in focus turns input into a new index, tells its items, and at an edge hands
 * the focus on through a link; a manager added to one selector keeps a linked group down to a
 * single focus. The last test covers a switcher that shows one page out of a named set. Key tests
 * depend on time, since a held stick repeats only after a wait.
 */
#include "core/ui/selection_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/player/locomotion_input_manager.h"
#include "core/ui/selection_ui_manager.h"
#include "core/ui/ui_switcher.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace QM_Util {
namespace {

using eng::Key;

/// Remembers what it was last told to show.
class Dot : public ISelectableItem {
public:
    bool selected = false, hovered = false;
    IndexCallback click;
    int index = -1;
    // Keeps the click callback and drops the other two, which these tests have no use for.
    void Init(SelectorBase*, int i, IndexCallback onClicked, IndexCallback, IndexCallback) override {
        index = i;
        click = std::move(onClicked);
    }
    void Clear() override { selected = hovered = false; }
    void OnSelectionChanged(bool s, bool h) override {
        selected = s;
        hovered = h;
    }
};

// Passes the frame update on to HandleUpdate; the tests that push keys depend on this call to move
// the selection.
class DotSelector : public SelectionUI<Dot> {
public:
    void OnUpdate() override { HandleUpdate(); }
};

/// A stick on the arrow keys, and selectors of dots.
struct Menus : eng::test::SceneFixture {
    // Owns the dots of all selectors in order of creation, so dots[5] is item 5 of whichever
    // selector was made first. The selectors hold plain pointers, which stay valid as the vector
    // grows because the dots live on the heap.
    std::vector<std::unique_ptr<Dot>> dots;
    QM_ThirdPerson::LocomotionInputManager* input = nullptr;

    Menus() {
        world.input().Bind(eng::AxisBinding{.name = "Horizontal", .positive = Key::D, .negative = Key::A});
        world.input().Bind(eng::AxisBinding{.name = "Vertical", .positive = Key::W, .negative = Key::S});
        input = &Create("Input").Add<QM_ThirdPerson::LocomotionInputManager>();
    }
    // The type and column count are set before Init, and the items are handed over last, once the
    // selector is ready for them.
    DotSelector& Selector(std::string name, SelectionType type, int columns, int count) {
        auto& s = Create(std::move(name)).Add<DotSelector>();
        s.selectionType = type;
        s.numberOfColumns = columns;
        s.Init();
        std::vector<Dot*> views;
        for (int i = 0; i < count; ++i) {
            dots.push_back(std::make_unique<Dot>());
            views.push_back(dots.back().get());
        }
        s.SetItems(views);
        return s;
    }
    // Links one way only, so a test that needs the way back has to add a second link.
    static void Link(DotSelector& from, SelectorLinkDirection direction, DotSelector& to, bool edge = false) {
        SelectorLink link;
        link.selector.Reset(&to);
        link.direction = direction;
        link.isBothWay = false;
        link.goToFirstItemInDirection = edge;
        from.linkedSelectors.push_back(link);
    }
    /// Holds a key for one frame and lets it go, then waits out the repeat.
    void Push(Key key) {
        world.input().KeyEvent(key, true);
        Frame();
        world.input().KeyEvent(key, false);
        // At a rate of 5 the repeat wait is 0.2 s, so after 0.25 s the next push counts as a fresh
        // one.
        Step(0.25);
    }
};

TEST(SelectionUI, AGridMovesWithinItsRowsAndLeavesAtItsEdges) {
    Menus m;
    auto& grid = m.Selector("Grid", SelectionType::Grid, 3, 7);
    auto& right = m.Selector("Right", SelectionType::List, 1, 2);
    auto& below = m.Selector("Below", SelectionType::List, 1, 2);
    // The neighbours give up their focus first, so that the pushes below move the grid alone and a
    // later focus can only have come through a link.
    right.RemoveFocus();
    below.RemoveFocus();
    Menus::Link(grid, SelectorLinkDirection::Right, right);
    Menus::Link(grid, SelectorLinkDirection::Down, below);
    m.Frame();

    // Seven items in three columns make the rows 0-2, 3-5 and a lone 6. The place under item 4
    // would be 4 + 3 = 7, which does not exist, so the push leaves the grid.
    grid.ChangeSelection(4);
    m.Push(Key::S);  // row 1 of two full rows: down leaves
    EXPECT_TRUE(below.IsInFocus);
    EXPECT_FALSE(grid.IsInFocus);
    EXPECT_EQ(grid.SelectedItem(), 4);

    // Changing the selection brings the focus back to the grid. No manager watches this group, so
    // the list below has to be told to let go.
    grid.ChangeSelection(4);
    below.RemoveFocus();
    m.Step(0.25);
    m.Push(Key::D);
    EXPECT_EQ(grid.SelectedItem(), 5);
    m.Push(Key::D);  // the last column: right leaves
    EXPECT_TRUE(right.IsInFocus);
    EXPECT_FALSE(m.dots[5]->selected) << "out of focus, no view shows selected";
}

TEST(SelectionUI, EnteringAtTheNearestEdgeSelectsTheLastColumnOrRow) {
    Menus m;
    auto& grid = m.Selector("Grid", SelectionType::Grid, 3, 9);
    // Nine items in three columns: entering at the last column picks 2, the end of the top row,
    // and entering at the last row picks 6, the start of the bottom one. The second call does not
    // go on from item 2, which would give 8.
    grid.SetFocus(true, false, -1);
    EXPECT_EQ(grid.SelectedItem(), 2);
    grid.SetFocus(false, true, -1);
    EXPECT_EQ(grid.SelectedItem(), 6);
}

TEST(SelectionUI, AHeldStickStepsAListOnceThenAtItsRate) {
    Menus m;
    auto& list = m.Selector("List", SelectionType::List, 1, 6);
    m.Frame();
    m.world.input().KeyEvent(Key::S, true);
    m.Frame();
    EXPECT_EQ(list.SelectedItem(), 1);
    m.Step(0.15);
    EXPECT_EQ(list.SelectedItem(), 1) << "0.2 s at the default rate of 5";
    // 0.15 + 0.1 = 0.25 s since the first step: past one wait of 0.2 s but short of the second at
    // 0.4 s, so exactly one more step is due.
    m.Step(0.1);
    EXPECT_EQ(list.SelectedItem(), 2);
    EXPECT_TRUE(m.dots[2]->selected);
}

TEST(SelectionUI, ScrollingKeepsTheSelectedRowInView) {
    Menus m;
    auto& list = m.Selector("List", SelectionType::List, 1, 20);
    auto& content = m.Create("Content").Add<eng::UiRect>();
    list.canScroll = true;
    list.scrollContent.Reset(&content);
    list.ChangeSelection(9);
    EXPECT_EQ(list.currentScrollRow, 3);
    // Three rows scrolled make 300 units, so a row counts for 100.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 300);
}

TEST(SelectionUI, AnEmptySelectorAnswersOnlyBack) {
    Menus m;
    auto& empty = m.Selector("Empty", SelectionType::Grid, 3, 0);
    int selected = 0, changes = 0, backs = 0;
    empty.OnSelected.Add([&](int) { ++selected; });
    empty.OnSelectionChanged.Add([&](int) { ++changes; });
    empty.OnBack.Add([&] { ++backs; });
    // Idle frames give a selection that cannot settle on an index time to show itself as change
    // events.
    m.Frames(5);
    m.Push(Key::E);
    m.Push(Key::Escape);
    EXPECT_EQ(changes, 0) << "the selection does not flip between 0 and -1";
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(backs, 1);
}

TEST(SelectionUI, TheManagerKeepsOneFocusInTheGroup) {
    Menus m;
    auto& a = m.Selector("A", SelectionType::List, 1, 2);
    auto& b = m.Selector("B", SelectionType::List, 1, 2);
    Menus::Link(a, SelectorLinkDirection::Right, b);
    auto& manager = a.object().Add<SelectionUIManager>();
    m.Frame();
    // The manager was added to A alone, so it must have found B by following A's link.
    EXPECT_EQ(manager.selectorList.size(), 2u);
    b.SetFocus(false, false, -1);
    EXPECT_FALSE(a.IsInFocus);
    // Focus is taken here by changing the selection, where B took it by SetFocus; either way the
    // other selector loses it.
    a.ChangeSelection(1);
    EXPECT_FALSE(b.IsInFocus);
}

TEST(SelectionUI, ASwitcherShowsTheNamedPagesInTheirOrder) {
    eng::test::SceneFixture s;
    auto& switcher = s.Create("Switcher").Add<UISwitcher>();
    for (const char* name : {"Cars", "Bikes", "Planes"})
        switcher.uiObjects.push_back({name, eng::Ref<eng::Object>(&s.Create(name))});
    // The order comes from this list: "Missing" has no page and drops out, leaving Planes and
    // Cars. Cars is therefore index 1 among the active pages but 0 among all pages, and Bikes,
    // which is not named, stays hidden.
    std::vector<std::string> names{"Planes", "Missing", "Cars"};
    std::string first = "Cars";
    switcher.Init(&names, &first);
    ASSERT_EQ(switcher.activeUIObjects.size(), 2u);
    EXPECT_EQ(switcher.currentUIIndex, 1);
    EXPECT_EQ(switcher.OverallIndex(), 0);
    EXPECT_TRUE(switcher.uiObjects[0].gameObject->activeSelf());
    EXPECT_FALSE(switcher.uiObjects[1].gameObject->activeSelf());
    EXPECT_FALSE(switcher.uiObjects[2].gameObject->activeSelf());
}

}  // namespace
}  // namespace QM_Util
