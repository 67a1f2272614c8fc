#include "engine/data/object_path.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace eng {
namespace {

using test::SceneFixture;

TEST(ObjectPath, TheNearestMatchSeenFromTheHolderWins) {
    SceneFixture s;
    Object& plaza = s.Create("Plaza");
    Object& door = s.Create("Door", &plaza);
    Object& frame = s.Create("Frame", &door);
    Object& leaf = s.Create("Leaf", &frame);
    Object& handle = s.Create("Handle", &leaf);
    Object& otherLeaf = s.Create("Leaf", &plaza);
    s.Create("Door", &plaza);
    Object& lamp = s.Create("Lamp");
    Object& hidden = s.CreateInactive("Hidden");

    struct Case {
        Object* holder;
        const char* path;
        Object* found;
    };
    const Case cases[] = {
        {&door, "Frame/Leaf", &leaf},     // below the holder
        {&frame, "Leaf", &leaf},          // nearer than Plaza/Leaf
        {&handle, "Leaf", &leaf},         // not below Handle or Leaf; below Frame
        {&handle, "Door/Frame", &frame},  // below Plaza, the first Door
        {&handle, "Door", &door},         // an ancestor is found as its parent's child; first of its name
        {&handle, "Frame", &frame},       // below Door
        {&handle, ".", &handle},
        {&handle, "..", &leaf},
        {&handle, "../../..", &door},
        {&leaf, "../Nope", nullptr},          // relative paths do not search outward
        {&handle, "Lamp", &lamp},             // another root, by name
        {&frame, "/Plaza/Leaf", &otherLeaf},  // "/" skips the holder's own tree
        {&door, "Hidden", &hidden},           // inactive objects count: scenes load inactive
        {&door, "Ghost", nullptr},
        {&door, "", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookUpPath(*c.holder, c.path), c.found) << c.holder->name() << " -> " << c.path;
}

}  // namespace
}  // namespace eng
