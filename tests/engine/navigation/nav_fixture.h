#pragma once
// Small walkable worlds for the navigation tests, and a scene with the Navigation module added.

#include <memory>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "support/scene_fixture.h"

namespace eng::test {

/// A flat floor of the given half size at y = 0, centred on the origin.
inline NavGeometry Floor(float halfX, float halfZ) {
    NavGeometry g;
    g.AddQuad({-halfX, 0, -halfZ}, {-halfX, 0, halfZ}, {halfX, 0, halfZ}, {halfX, 0, -halfZ});
    return g;
}

/// A 20 m square floor with a 2 m high wall across its middle, from x = -6 to 6 at z = 0, 1 m thick.
inline NavGeometry FloorWithWall() {
    NavGeometry g = Floor(10, 10);
    g.AddBox({0, 1, 0}, {6, 1, 0.5f});
    return g;
}

class NavScene : public SceneFixture {
public:
    explicit NavScene(const NavGeometry& geometry) : nav(world.AddModule(std::make_unique<Navigation>())) {
        nav.Bake(geometry);
    }

    NavAgent& Agent(Vec3 position, const char* name = "Walker") {
        Object& o = Create(name);
        o.transform().SetPosition(position);
        return o.Add<NavAgent>();
    }

    /// Frames until the agent rests or `seconds` of game time pass; true when it came to rest.
    bool RunUntilResting(NavAgent& agent, double seconds, double frameSeconds = kFrame) {
        const double gameFrame = frameSeconds * world.time().timeScale;
        for (int i = 0; i < int(seconds / gameFrame); ++i) {
            Frame(frameSeconds);
            if (agent.HasPath() && !agent.PathPending() &&
                agent.RemainingDistance() <= agent.stoppingDistance + 0.03f && Length(agent.velocity()) < 1e-3f)
                return true;
        }
        return false;
    }

    Navigation& nav;
};

}  // namespace eng::test
