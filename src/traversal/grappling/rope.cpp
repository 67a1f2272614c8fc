/*
 * Lays a rope out point by point and draws it through a line object created beside the character.
 * ShootHook resets the flight's state and starts Flight on the owner, which passes the start's
 * current position to StepFlight once a frame until the tip arrives. StepFlight then raises
 * ropeReachedEndpoint, the flag the grapple waits for before it pulls. RetractRope clears that
 * flag and isThrowingRope, which also stops a flight under way.
 */
#include "traversal/grappling/rope.h"

#include <algorithm>
#include <cmath>

#include "engine/render/effects.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_GrapplingSystem {
namespace {
constexpr float kTiny = 1e-5f;
constexpr float kSpiralShare = 0.3f;  // of the rope, from its start
constexpr float kWaveHeight = 0.3f;   // m, the sideways wave behind the spiral at the start of a flight
constexpr float kPi = 3.14159265358979f;

// Gives zero for a vector too short to have a direction, which StepFlight uses to detect a failed
// cross product.
eng::Vec3 NormalizedOrZero(eng::Vec3 v) {
    float length = eng::Length(v);
    return length > kTiny ? v / length : eng::Vec3(0);
}
}  // namespace

// The resolution is raised to at least 2 because StepFlight divides by the resolution minus one.
Rope::Rope(eng::Component& owner, float ropeRadius_, eng::Color ropeMaterial_, float ropeThrowSpeed_,
           int ropeResolution_, float spiralRadius_, float spiralFrequency_, eng::Transform& transform,
           eng::Transform* hook)
    : ropeRadius(ropeRadius_),
      ropeMaterial(ropeMaterial_),
      ropeThrowSpeed(ropeThrowSpeed_),
      ropeResolution(std::max(2, ropeResolution_)),
      spiralRadius(spiralRadius_),
      spiralFrequency(spiralFrequency_),
      world_(&owner.world()),
      owner_(&owner) {
    // The hook's parent and local pose are recorded now, so it must be in its resting place when
    // the rope is built. A null hook is allowed; the rope then flies without a model.
    hookObject.Reset(hook);
    if (hook) {
        hookObjectDefaultPos = hook->localPosition();
        hookObjectDefaultRot = hook->localRotation();
        hookObjectDefaultParent.Reset(hook->parent());
    }
    eng::Object& line = world_->CreateObject("Rope", transform.object().parent());
    auto& renderer = line.Add<eng::LineRenderer>();
    renderer.startWidth = renderer.endWidth = ropeRadius;
    renderer.startColor = renderer.endColor = ropeMaterial;
    renderer.useWorldSpace = true;
    // No points, so nothing is drawn until the first shot.
    renderer.SetPositionCount(0);
    lineRenderer.Reset(&renderer);
    line_.Reset(&line);
}

Rope::~Rope() {
    // The flight steps this rope: it must not outlive it.
    if (eng::Component* owner = owner_.Get()) owner->StopRoutine(flight_);
}

void Rope::ShootHook(eng::Transform& start, eng::Vec3 end) {
    // Detached so that the model can follow the tip; RetractRope puts it back.
    if (eng::Transform* hook = hookObject.Get()) hook->object().SetParent(nullptr, true);
    ropeLength = eng::Distance(start.position(), end);
    // Scaling by length keeps the flight time constant: at a throw speed of 4, a 20 m rope flies
    // at 80 m/s and arrives in 0.25 s.
    speed = ropeThrowSpeed * ropeLength;
    startPoint = start.position();
    endPoint = end;
    currentRopeLength = 0;
    isThrowingRope = true;
    ropeReachedEndpoint = false;
    if (eng::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(ropeResolution);
    ropePositions.assign(size_t(ropeResolution), startPoint);
    if (eng::Component* owner = owner_.Get()) {
        // An earlier flight is stopped first, so that two routines never step the same rope.
        owner->StopRoutine(flight_);
        flight_ = owner->StartRoutine(Flight(eng::Ref<eng::Transform>(&start)));
    }
}

eng::Routine Rope::Flight(eng::Ref<eng::Transform> start) {
    co_await eng::NextFrame();
    while (isThrowingRope && ropeLength > currentRopeLength) {
        // If the start object is gone, the flight goes on from its last known position.
        eng::Vec3 from = start ? start->position() : startPoint;
        if (StepFlight(from, world_->time().unscaledDeltaTime)) break;
        co_await eng::NextFrame();
    }
}

bool Rope::StepFlight(eng::Vec3 start, float dt) {
    ropeLength = eng::Distance(startPoint, endPoint);
    startPoint = start;
    const eng::Vec3 dir = NormalizedOrZero(endPoint - startPoint);
    eng::Vec3 side = NormalizedOrZero(eng::Cross(dir, eng::kUp));
    // A rope going straight up or down is parallel to the up axis and has no cross product with
    // it, so the forward axis is used instead.
    if (eng::Length(side) == 0) side = NormalizedOrZero(eng::Cross(dir, eng::kForward));
    // Capped so that a long frame cannot carry the tip past the point. The factor k below falls
    // from 1 to 0 as the rope lengthens and flattens both the spiral and the wave.
    currentRopeLength = std::min(currentRopeLength + speed * dt, ropeLength);
    // A rope of no length is laid out already.
    const float k = ropeLength > kTiny ? 1 - currentRopeLength / ropeLength : 0;
    const int n = ropeResolution;
    ropePositions.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const float t = std::clamp(float(i) / float(n - 1), 0.0f, 1.0f);
        eng::Vec3 point = startPoint + dir * currentRopeLength * t;
        if (t < kSpiralShare) {
            // The sine envelope is zero at both ends of the section, so the spiral meets the wave
            // without a jump. At t = 0.15, with the default radius of 0.1 m, the offset is 0.1 m
            // times k.
            const float a = (t / kSpiralShare) * spiralFrequency * 2 * kPi;
            point +=
                (side * std::cos(a) + eng::kUp * std::sin(a)) * spiralRadius * std::sin(kPi * t / kSpiralShare) * k;
        } else {
            point += side * std::sin(kPi * (t - kSpiralShare) / (1 - kSpiralShare)) * k * kWaveHeight;
        }
        ropePositions[size_t(i)] = point;
    }
    eng::LineRenderer* line = lineRenderer.Get();
    if (line) line->positions = ropePositions;
    // The last point has t = 1, so it is the tip.
    if (eng::Transform* hook = hookObject.Get()) hook->SetPosition(ropePositions.back());
    if (ropeLength > currentRopeLength) return false;
    ropeReachedEndpoint = true;
    // Two points are enough for the straight rope; ropePositions keeps the full set.
    if (line) line->positions = {startPoint, endPoint};
    return true;
}

// Can be called repeatedly, as the pull does each frame of its final stretch: the hook gets the
// same parent and pose again and the line stays empty.
void Rope::RetractRope() {
    if (eng::Transform* hook = hookObject.Get()) {
        eng::Transform* parent = hookObjectDefaultParent.Get();
        hook->object().SetParent(parent ? &parent->object() : nullptr, false);
        hook->SetLocalPosition(hookObjectDefaultPos);
        hook->SetLocalRotation(hookObjectDefaultRot);
    }
    isThrowingRope = false;
    ropeReachedEndpoint = false;
    if (eng::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
}

// Removes the line object, which the destructor leaves alone. With the references cleared, later
// calls skip the drawing.
void Rope::DeleteRope() {
    if (eng::Object* line = line_.Get()) world_->Destroy(*line);
    line_.Reset();
    lineRenderer.Reset();
}

void Rope::UpdateRopePull() {
    if (eng::LineRenderer* line = lineRenderer.Get())
        if (line->positionCount() > 0) line->SetPosition(0, startPoint);
}

}  // namespace QM_GrapplingSystem
