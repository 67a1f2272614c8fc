#pragma once
// A world to build a scene in and step frames, in a few lines:
//
//   SceneFixture s;
//   auto& door = s.Create("Door").Add<SlidingDoor>();
//   s.Step(0.5);   // half a second at 60 frames a second
//   EXPECT_TRUE(door.IsOpen());

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng::test {

class SceneFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    SceneFixture() = default;

    Object& Create(std::string name, Object* parent = nullptr) { return world.CreateObject(std::move(name), parent); }
    /// An object that stays inactive until Activate; components added to it get no hooks before then.
    Object& CreateInactive(std::string name, Object* parent = nullptr) {
        Object& o = world.CreateObject(std::move(name), parent);
        o.SetActive(false);
        return o;
    }

    /// One frame of `seconds`.
    void Frame(double seconds = kFrame) { world.Frame(seconds); }
    /// Frames of `frameSeconds` until `seconds` have passed.
    void Step(double seconds, double frameSeconds = kFrame) {
        int frames = int(seconds / frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i)
            world.Frame(frameSeconds);
    }
    void Frames(int count, double frameSeconds = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Frame(frameSeconds);
    }

    World world;
};

}  // namespace eng::test
