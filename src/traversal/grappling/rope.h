#pragma once
// One grappling rope, drawn as a line from the gun (or a hand) to the hook point. Shot, it lays itself out toward
// the point over a fixed flight time, with a spiral near its start and one sideways wave behind it that both die
// down as it reaches full length, and carries the hook model at its tip. Once there it is a straight two-point
// line until it is retracted, which hides it and puts the hook model back on the gun.
//
// The grappling hook owns two of them; the flight runs as a routine on that owner, on real time, so that slow
// motion does not slow the rope.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Component;
class LineRenderer;
class Object;
class Transform;
class World;
}  // namespace eng

namespace QM_GrapplingSystem {

class Rope {
public:
    float ropeRadius = 0.025f;  ///< m, the line's width at both ends.
    eng::Color ropeMaterial{0.92f, 0.94f, 0.97f, 1};
    float ropeThrowSpeed = 4;   ///< 1/s: the tip covers the whole distance in 1 / ropeThrowSpeed s.
    int ropeResolution = 200;   ///< Line points during the flight.
    float spiralRadius = 0.1f;  ///< m
    float spiralFrequency = 5;  ///< Turns of the spiral over its section.

    eng::Ref<eng::LineRenderer> lineRenderer;
    float speed = 0;  ///< m/s of the tip in the current flight.
    eng::Vec3 startPoint{0};
    eng::Vec3 endPoint{0};
    std::vector<eng::Vec3> ropePositions;
    bool isThrowingRope = false;  ///< Clearing it stops the flight at its next frame.
    bool ropeReachedEndpoint = false;
    float ropeLength = 0;         ///< m, start to hook point.
    float currentRopeLength = 0;  ///< m laid out so far.
    eng::Ref<eng::Transform> hookObject;
    eng::Vec3 hookObjectDefaultPos{0};
    eng::Quat hookObjectDefaultRot = eng::Identity();
    eng::Ref<eng::Transform> hookObjectDefaultParent;

    /// `owner` runs the flight; the line is a new object beside `transform`, the character.
    Rope(eng::Component& owner, float ropeRadius, eng::Color ropeMaterial, float ropeThrowSpeed, int ropeResolution,
         float spiralRadius, float spiralFrequency, eng::Transform& transform, eng::Transform* hookObject);
    ~Rope();
    Rope(const Rope&) = delete;
    Rope& operator=(const Rope&) = delete;

    /// Lays the rope out from `start` (followed while it flies) to `end`.
    void ShootHook(eng::Transform& start, eng::Vec3 end);
    /// Ends a flight or a pull and hides the rope; the hook model goes back to the gun.
    void RetractRope();
    void DeleteRope();
    bool HasRopeReachedEndpoint() const { return ropeReachedEndpoint; }
    /// Moves the line's first point to the start.
    void UpdateRopePull();

    /// One frame of the flight over `dt` real seconds, from a start now at `start`; true once the tip arrived.
    bool StepFlight(eng::Vec3 start, float dt);

private:
    eng::Routine Flight(eng::Ref<eng::Transform> start);

    eng::World* world_;
    eng::Ref<eng::Component> owner_;
    eng::Ref<eng::Object> line_;
    eng::RoutineHandle flight_;
};

}  // namespace QM_GrapplingSystem
