/*
 * Throws, simulates and draws the rope between the holding hand and the hook. StartThrow lays out
 * the points and starts a routine that carries the hook along an arc, while RopeUpdate refreshes
 * the points and passes them to the line renderer. ropeState links the two: swinging and climbing
 * draw a straight line of two points, the other states simulate a chain. ResetRope empties the
 * points, which also stops the drawing, and returns the hook to its place.
 */
#include "traversal/swing/swing_rope.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_SwingSystem {
namespace {
constexpr float kTiny = 1e-5f;
constexpr eng::Vec3 kGravity{0, -9.81f, 0};  // m/s², the world's
}  // namespace

// The resolution is raised to at least 2, because the layout and the rest length both divide by
// the number of points minus one.
SwingRope::SwingRope(eng::Component& owner, float ropeRadius_, float ropeWidth_, eng::Color ropeMaterial_,
                     float throwDuration_, float ropeLength, float dampening_, int ropeResolution, float throwHeight_,
                     eng::Transform& transform, eng::Transform* bodyAttach, eng::Transform* holdLeft,
                     eng::Transform* holdRight, eng::Transform* hookEnd, eng::Transform* hook)
    : ropeRadius(ropeRadius_),
      ropeMaterial(ropeMaterial_),
      hookRopeResolution(std::max(2, ropeResolution)),
      totalRopeLength(ropeLength),
      ropeWidth(ropeWidth_),
      dampening(dampening_),
      throwHeight(throwHeight_),
      throwDuration(throwDuration_),
      world_(&owner.world()),
      owner_(&owner) {
    ropeAttachTransformInBody.Reset(bodyAttach);
    ropeHoldTransformLeft.Reset(holdLeft);
    ropeHoldTransformRight.Reset(holdRight);
    ropeAttachPointToHook.Reset(hookEnd);
    hookObject.Reset(hook);
    playerTransform.Reset(&transform);
    currentRopeHoldPointTransform.Reset(holdRight);
    // The hook's parent and local pose are recorded while it is still in place; Throw detaches it,
    // and ResetRope needs them to put it back.
    if (hook) {
        defaultHookObjectParent.Reset(hook->parent());
        defaultHookPos = hook->localPosition();
        defaultHookRot = hook->localRotation();
    }
    InitLineRenderer(transform);
}

SwingRope::~SwingRope() {
    // The throw steps this rope: it must not outlive it.
    if (eng::Component* owner = owner_.Get()) owner->StopRoutine(throw_);
}

// The line starts with no points, so nothing is drawn until a throw sets them. It uses world space
// because the simulated points are world positions.
void SwingRope::InitLineRenderer(eng::Transform& transform) {
    eng::Object* parent = transform.object().parent();
    eng::Object& line = world_->CreateObject("Rope", parent);
    auto& renderer = line.Add<eng::LineRenderer>();
    renderer.startWidth = renderer.endWidth = ropeRadius;
    renderer.startColor = renderer.endColor = ropeMaterial;
    renderer.useWorldSpace = true;
    renderer.SetPositionCount(0);
    hookRope.Reset(&renderer);
    line_.Reset(&line);
}

// Clears both references along with the object, so later updates find no renderer and return.
void SwingRope::DeleteRope() {
    if (eng::Object* line = line_.Get()) world_->Destroy(*line);
    line_.Reset();
    hookRope.Reset();
}

// Falls back from the current hold transform to the player's position, and then to the origin.
eng::Vec3 SwingRope::HoldPoint() const {
    if (eng::Transform* t = currentRopeHoldPointTransform.Get()) return t->position();
    if (eng::Transform* t = playerTransform.Get()) return t->position();
    return eng::Vec3(0);
}

eng::Vec3 SwingRope::HookEnd() const {
    if (eng::Transform* t = ropeAttachPointToHook.Get()) return t->position();
    return hookPoint;
}

// Hold point and hookPoint have to be set before InitializeRope, which spreads the points between
// them. A throw still running is stopped first, so two routines never move the hook together.
void SwingRope::StartThrow(eng::Transform& startPoint, eng::Vec3 endPoint) {
    throwStartTransform.Reset(&startPoint);
    currentRopeHoldPointTransform.Reset(&startPoint);
    hookPoint = endPoint;
    hookRopeLength = eng::Distance(startPoint.position(), endPoint);
    InitializeRope();
    initialRopeLength = 0;
    targetRopeLength = hookRopeLength;
    if (eng::Component* owner = owner_.Get()) {
        owner->StopRoutine(throw_);
        throw_ = owner->StartRoutine(Throw(endPoint));
    }
}

eng::Routine SwingRope::Throw(eng::Vec3 target) {
    float elapsed = 0;
    hooked = true;
    ropeState = RopeState::Throwing;
    const eng::Vec3 start = HoldPoint();
    // Detached for the flight, so that the moving hand does not carry the hook along.
    if (eng::Transform* hook = hookObject.Get()) hook->object().SetParent(nullptr, true);
    // Also ends when something else changes the state, as ResetRope does to cancel the flight.
    while (elapsed < throwDuration && ropeState == RopeState::Throwing) {
        // Unscaled time keeps the throw at its normal pace when the game's time scale changes.
        elapsed += world_->time().unscaledDeltaTime;
        float t = throwDuration > 0 ? eng::Clamp01(elapsed / throwDuration) : 1;
        hookPoint = CalculateParabolicPath(start, target, throwHeight, t);
        if (eng::Transform* hook = hookObject.Get()) hook->SetPosition(hookPoint);
        hookRopeLength = AdjustRopeLength(t);
        co_await eng::NextFrame();
    }
    // Only a throw that ran to its end reports Normal here; a state set from elsewhere is kept.
    if (ropeState == RopeState::Throwing) ropeState = RopeState::Normal;
    hookPoint = target;
}

// A straight line plus an arch that is zero at both ends and reaches height at t = 0.5. With
// height 2, t = 0.25 gives 4 * 2 * (0.25 - 0.0625) = 1.5 above the line.
eng::Vec3 SwingRope::CalculateParabolicPath(eng::Vec3 start, eng::Vec3 end, float height, float t) {
    return start + (end - start) * t + eng::kUp * (4 * height * (t - t * t));
}

float SwingRope::AdjustRopeLength(float t) const {
    return initialRopeLength + t * (targetRopeLength - initialRopeLength);
}

// Spaces the points evenly: five of them lie at 0, 0.25, 0.5, 0.75 and 1 of the way. All three
// arrays get the same size, which the simulation relies on.
void SwingRope::InitializeRope() {
    const size_t n = size_t(hookRopeResolution);
    const eng::Vec3 hold = HoldPoint();
    hookRopePositions.resize(n);
    for (size_t j = 0; j < n; ++j)
        hookRopePositions[j] = eng::Lerp(hold, hookPoint, eng::Clamp01(float(j) / float(n - 1)));
    hookRopePreviousPositions = hookRopePositions;
    hookRopeVelocities.assign(n, eng::Vec3(0));
    if (eng::LineRenderer* line = hookRope.Get()) line->SetPositionCount(int(n));
}

// The zero points are placeholders that RopeUpdate overwrites in the Swinging and Climbing states,
// so the caller should switch to one of these before the next update.
void SwingRope::SetHookRopeAsStraight() {
    if (eng::LineRenderer* line = hookRope.Get()) line->SetPositionCount(2);
    hookRopePositions.assign(2, eng::Vec3(0));
}

void SwingRope::RopeUpdate() {
    // Outside climbing the rope is held where it was thrown from, or in the right hand if there
    // was no throw. While climbing, the controller's OnIK chooses the hand.
    if (ropeState != RopeState::Climbing) {
        eng::Transform* from = throwStartTransform ? throwStartTransform.Get() : ropeHoldTransformRight.Get();
        currentRopeHoldPointTransform.Reset(from);
    }
    eng::LineRenderer* line = hookRope.Get();
    // An empty line means that no rope is out.
    if (!line || line->positionCount() == 0 || hookRopePositions.empty()) return;
    hookRopeLength = eng::Distance(HoldPoint(), hookPoint);
    if (ropeState == RopeState::Swinging || ropeState == RopeState::Climbing) {
        eng::Transform* from = throwStartTransform.Get();
        hookRopePositions.resize(2);
        hookRopePositions[0] = from ? from->position() : HoldPoint();
        hookRopePositions[1] = HookEnd();
    } else {
        SimulateHookRopePhysics();
    }
    UpdateHookRopeLineRenderer();
}

// Moves the inner points by gravity and collisions, then pulls the chain toward its length in
// several passes and smooths it. The end points are not simulated but pinned to hand and hook. It
// returns if the velocities do not match the points in number.
void SwingRope::SimulateHookRopePhysics() {
    const size_t n = hookRopePositions.size();
    if (n < 2 || hookRopeVelocities.size() != n) return;
    const float dt = world_->time().unscaledDeltaTime;
    const float length = hookRopeLength;
    const float keep = 1 - dampening;
    // Taken before any point moves, so that the velocities computed at the end include the
    // corrections by collisions, length passes and smoothing.
    hookRopePreviousPositions = hookRopePositions;
    eng::Physics* physics = world_->module<eng::Physics>();
    eng::Object* self = playerTransform ? &playerTransform->object() : nullptr;

    for (size_t i = 1; i + 1 < n; ++i) {
        eng::Vec3 v = hookRopeVelocities[i] + kGravity * dt;
        bool pushed = false;
        if (physics) {
            physics->OverlapSphere(hookRopePositions[i], colliderRadius, overlaps_, ~0u, eng::QueryTriggers::Ignore);
            for (eng::Collider* c : overlaps_) {
                // The player's own object is skipped, or the rope would be pushed away from the
                // body holding it. Mesh colliders are ignored as well.
                if (&c->object() == self || dynamic_cast<eng::MeshCollider*>(c)) continue;
                eng::Vec3 closest = physics->ClosestPoint(hookRopePositions[i], *c);
                // Points away from the surface. If the point coincides with its closest point
                // there is no direction, and it is simply set there.
                eng::Vec3 n_ = hookRopePositions[i] - closest;
                n_ = eng::Length(n_) > kTiny ? eng::Normalized(n_) : eng::Vec3(0);
                hookRopePositions[i] = closest + n_ * colliderRadius;
                v = (v - n_ * (2 * eng::Dot(v, n_))) * keep;
                pushed = true;
                // One collider per point and frame is handled; the rest of the overlaps are left
                // out.
                break;
            }
        }
        if (!pushed) hookRopePositions[i] += v * dt;
        hookRopeVelocities[i] = v * keep;
    }

    // The length each segment should have: 10 m over 11 points gives 1 m.
    const float rest = length / float(n - 1);
    const eng::Vec3 hold = HoldPoint(), hookEnd = HookEnd();
    for (int pass = 0; pass < constraintIterations; ++pass) {
        for (size_t j = 0; j + 1 < n; ++j) {
            eng::Vec3 span = hookRopePositions[j + 1] - hookRopePositions[j];
            float d = eng::Length(span);
            if (d <= kTiny) continue;  // Coincident points give no direction to correct along.
            eng::Vec3 delta = span * ((d - rest) / d);
            if (j == 0) {
                hookRopePositions[1] -= delta * 2.0f;
            } else {
                hookRopePositions[j] += delta;
                hookRopePositions[j + 1] -= delta;
            }
        }
        // Pinned again after each pass, since the corrections move the last point too, and the
        // next pass must start from the true ends.
        hookRopePositions.front() = hold;
        hookRopePositions.back() = hookEnd;
    }

    if (n - 1 > 1) {
        // 0 leaves the points alone and 1 puts each on the midpoint of its neighbours. The points
        // are changed in place, so the left neighbour has already been smoothed.
        const float w = eng::Clamp01(smoothingFactor);
        for (size_t i = 1; i + 1 < n; ++i)
            hookRopePositions[i] =
                eng::Lerp(hookRopePositions[i], (hookRopePositions[i - 1] + hookRopePositions[i + 1]) * 0.5f, w);
        if (dt > 0)  // A frame of no time leaves the velocities as they were.
            for (size_t i = 1; i + 1 < n; ++i)
                hookRopeVelocities[i] = (hookRopePositions[i] - hookRopePreviousPositions[i]) / dt;
    }
}

void SwingRope::UpdateHookRopeLineRenderer() {
    eng::LineRenderer* line = hookRope.Get();
    if (!line) return;
    line->positions = hookRopePositions;
}

// Setting the state to Normal also ends a running throw at its next step. The hook returns to the
// parent and pose recorded by the constructor, and the emptied line makes RopeUpdate return early
// until the next throw.
void SwingRope::ResetRope() {
    hooked = false;
    if (eng::Transform* hook = hookObject.Get()) {
        hook->object().SetParent(defaultHookObjectParent ? &defaultHookObjectParent->object() : nullptr, false);
        hook->SetLocalPose(defaultHookPos, defaultHookRot);
    }
    if (eng::LineRenderer* line = hookRope.Get()) line->SetPositionCount(0);
    hookRopePositions.clear();
    hookRopePreviousPositions.clear();
    hookRopeVelocities.clear();
    ropeState = RopeState::Normal;
}

}  // namespace QM_SwingSystem
