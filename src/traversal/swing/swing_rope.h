#pragma once
// The visible rope of the swing: a chain of points from the throwing hand to the hook, stepped once a frame with
// gravity, a push out of whatever it touches and distance constraints, drawn as one line. Thrown, the hook flies
// to its anchor on an arc; while the hero swings or climbs, the rope is a straight line from hand to hook. It has
// no effect on the swing itself, and keeps real time, so that slow motion does not slow it.
//
// The rope is owned by the swing system, which builds it when the hook comes into the hand, steps it after the
// frame's updates and switches its state as the swing goes on. Its throw runs as a routine on that owner.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Collider;
class Component;
class LineRenderer;
class Object;
class Transform;
class World;
}  // namespace eng

namespace QM_SwingSystem {

enum class RopeState { Normal = 0, Swinging = 1, Throwing = 2, Climbing = 3 };

class SwingRope {
public:
    float ropeRadius = 0.025f;  ///< m, the drawn line's width.
    eng::Color ropeMaterial{0.92f, 0.94f, 0.97f, 1};
    int hookRopeResolution = 50;
    float totalRopeLength = 5;  ///< m
    float ropeWidth = 0.1f;     ///< m
    float dampening = 0.8f;     ///< Share of a point's velocity lost each step.
    float smoothingFactor = 0.1f;
    float throwHeight = 1;    ///< m the throw's arc rises over the straight line.
    float throwDuration = 2;  ///< Real s.

    eng::Ref<eng::Transform> ropeHoldTransformLeft;
    eng::Ref<eng::Transform> ropeHoldTransformRight;
    eng::Ref<eng::Transform> ropeAttachPointToHook;
    eng::Ref<eng::Transform> ropeAttachTransformInBody;
    eng::Ref<eng::Transform> hookObject;

    float hookRopeLength = 5;  ///< m, the rest length: hand to hook.
    RopeState ropeState = RopeState::Normal;

    std::vector<eng::Vec3> hookRopePositions;
    std::vector<eng::Vec3> hookRopePreviousPositions;
    std::vector<eng::Vec3> hookRopeVelocities;
    eng::Ref<eng::LineRenderer> hookRope;

    eng::Vec3 hookPoint{0};  ///< The anchor, or the flying hook during a throw.
    float initialRopeLength = 0;
    float targetRopeLength = 0;
    int constraintIterations = 50;
    float colliderRadius = 0.05f;  ///< m
    eng::Ref<eng::Transform> playerTransform;
    eng::Ref<eng::Transform> currentRopeHoldPointTransform;
    eng::Vec3 defaultHookPos{0};
    eng::Quat defaultHookRot = eng::Identity();
    eng::Ref<eng::Transform> defaultHookObjectParent;
    bool hooked = false;
    eng::Ref<eng::Transform> throwStartTransform;

    /// `owner` runs the throw; the line is a sibling of `transform`, the character.
    SwingRope(eng::Component& owner, float ropeRadius, float ropeWidth, eng::Color ropeMaterial, float throwDuration,
              float ropeLength, float dampening, int ropeResolution, float throwHeight, eng::Transform& transform,
              eng::Transform* ropeAttachTransformInBody, eng::Transform* ropeHoldTransformLeft,
              eng::Transform* ropeHoldTransformRight, eng::Transform* ropeAttachPointToHook,
              eng::Transform* hookObject);
    ~SwingRope();
    SwingRope(const SwingRope&) = delete;
    SwingRope& operator=(const SwingRope&) = delete;

    void InitLineRenderer(eng::Transform& transform);
    void DeleteRope();
    /// Throws the hook from a hand to `endPoint` on an arc.
    void StartThrow(eng::Transform& startPoint, eng::Vec3 endPoint);
    bool HasReachedTarget() const { return ropeState != RopeState::Throwing; }
    void SetHookRopeAsStraight();
    void SetRopeState(RopeState newState) { ropeState = newState; }
    /// One step and drawing; the owner calls it after the frame's updates.
    void RopeUpdate();
    void ResetRope();

    static eng::Vec3 CalculateParabolicPath(eng::Vec3 start, eng::Vec3 end, float height, float t);
    float AdjustRopeLength(float t) const;

    void InitializeRope();
    void SimulateHookRopePhysics();
    void UpdateHookRopeLineRenderer();

private:
    eng::Routine Throw(eng::Vec3 target);
    eng::Vec3 HoldPoint() const;
    eng::Vec3 HookEnd() const;

    eng::World* world_;
    eng::Ref<eng::Component> owner_;
    eng::Ref<eng::Object> line_;
    eng::RoutineHandle throw_;
    std::vector<eng::Collider*> overlaps_;
};

}  // namespace QM_SwingSystem
