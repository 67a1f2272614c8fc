/*
 * Answers another walker entering the trigger in one of two ways, chosen by the angle between
 * their facings. StepAside starts this behaviour and inserts a point beside the other walker,
 * while Overtake only shifts the walker's offset and leaves the current behaviour running. Both
 * end by announcing the changed destination. A trigger exit stops the behaviour.
 */
#include "city/pedestrians/behaviours/avoid_other_pedestrians.h"

#include <algorithm>

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian.h"
#include "engine/math/random.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem::Internal {

namespace {
constexpr float kTurnSharpness = 3;  // times the walking turn.
}  // namespace

AvoidOtherPedestrians::AvoidOtherPedestrians() : PedestrianBehaviour(kName) {
    enterSubscription_ = Events::OnPedestrianTriggerEnter.Add(
        [this](int index, Pedestrian* other) { SomethingInTrigger(index, other); });
    exitSubscription_ =
        Events::OnPedestrianTriggerExit.Add([this](int index, Pedestrian* other) { NothingInTrigger(index, other); });
}

void AvoidOtherPedestrians::OnDestroy() {
    if (enterSubscription_) Events::OnPedestrianTriggerEnter.Remove(enterSubscription_);
    if (exitSubscription_) Events::OnPedestrianTriggerExit.Remove(exitSubscription_);
    enterSubscription_ = exitSubscription_ = 0;
}

void AvoidOtherPedestrians::Initialize(eng::Animator* animator, int pedestrianIndex, int priority) {
    PedestrianBehaviour::Initialize(animator, pedestrianIndex, priority);
    // Forgets the walker last overtaken, so a reused walker can overtake that index again.
    _oldIndex = -1;
}

void AvoidOtherPedestrians::OnBecameInactive() {
    PedestrianBehaviour::OnBecameInactive();
    _oldIndex = -1;
}

void AvoidOtherPedestrians::SomethingInTrigger(int pedestrianIndex, Pedestrian* other) {
    if (pedestrianIndex != PedestrianIndex || !other) return;
    PedestrianBehaviour* current = API::GetCurrentBehaviour(PedestrianIndex);
    Pedestrian* self = API::GetPedestrian(PedestrianIndex);
    // Goes on only if the current behaviour has a higher Priority number: with 3 here, a current 3
    // returns and a 4 continues.
    if (!current || !self || current->Priority <= Priority) return;
    eng::Vec3 facing = self->transform().forward(), otherFacing = other->transform().forward();
    // A zero facing has no angle to compare, so such a pair is handled as an overtaking.
    bool bothFace = eng::SqrLength(facing) > 0 && eng::SqrLength(otherFacing) > 0;
    if (bothFace && eng::Angle(facing, otherFacing) > kCrossingAngle)
        StepAside(*other);
    else
        Overtake(*self, *other);
}

void AvoidOtherPedestrians::StepAside(Pedestrian& other) {
    // A stop waypoint must stay the target, and a walker already stepping aside does not begin
    // again.
    if (API::IsCurrentWaypointAStopWaypoint(PedestrianIndex) || CanRun()) return;
    std::vector<int> path = API::GetWaypointList(PedestrianIndex);
    // The earlier point is still to be walked to, so no second one is added.
    if (std::find(path.begin(), path.end(), _addedWaypoint) != path.end()) return;
    eng::Vec3 target;
    eng::Transform* t = PedestrianTransform();
    if (!t || !CurrentTarget(target)) return;
    Start();
    eng::Vec3 way = target - t->position();
    // Flattened first, so that a height difference does not shorten the sideways step.
    way.y = 0;
    float turn = Random().Range(0, 2) == 0 ? 90.0f : -90.0f;
    // A unit vector across the walker's own way: walking along +z towards someone at (0, 0, 5),
    // the point becomes (1, 0, 5) or (-1, 0, 5).
    eng::Vec3 d = eng::AngleAxis(turn, eng::kUp) * eng::Normalized(way);
    eng::Vec3 otherAt = other.transform().position();
    eng::Vec3 point = otherAt + d;
    eng::Vec3 otherTarget = API::GetCurrentWaypointPosition(other.PedestrianIndex);
    // Changes sides if the way to the point would cut the other's way. From (0, 0, 0) to (1, 0,
    // 5), with the other going from (0, 0, 5) to (4, 0, 5), they meet at the point itself, so (-1,
    // 0, 5) is used.
    if (eng::IsFinite(otherTarget) && LineSegmentsIntersect(t->position(), point, otherAt, otherTarget))
        point = otherAt - d;
    _addedWaypoint = API::InsertPositionAsTarget(PedestrianIndex, 0, point);
    Events::TriggerDestinationChangedEvent(PedestrianIndex, API::GetCurrentWaypointPosition(PedestrianIndex));
}

void AvoidOtherPedestrians::Overtake(Pedestrian& self, Pedestrian& other) {
    // Equal speeds do not count as slower, and the walker just overtaken is not overtaken twice
    // running.
    if (other.PedestrianIndex == _oldIndex || !(other.WalkSpeed < self.WalkSpeed)) return;
    // Shifts towards and past the middle: 0.3 gives -0.2, -0.3 gives 0.2, and 0 gives -0.5.
    float offset = other.Offset < 0 ? other.Offset + kOvertakeShift : other.Offset - kOvertakeShift;
    API::SetPedestrianOffset(PedestrianIndex, offset);
    Events::TriggerDestinationChangedEvent(PedestrianIndex, API::GetCurrentWaypointPosition(PedestrianIndex));
    _oldIndex = other.PedestrianIndex;
}

void AvoidOtherPedestrians::NothingInTrigger(int pedestrianIndex, Pedestrian*) {
    if (pedestrianIndex == PedestrianIndex) Stop();
}

void AvoidOtherPedestrians::Execute(float turnAngle, float moveSpeed) {
    animatorMethods->FreeWalk(turnAngle * kTurnSharpness, moveSpeed);
}

bool AvoidOtherPedestrians::LineSegmentsIntersect(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, eng::Vec3 p4) {
    float den = (p2.x - p1.x) * (p4.z - p3.z) - (p2.z - p1.z) * (p4.x - p3.x);
    // Parallel segments have no single meeting point and would divide by zero; they count as not
    // crossing.
    if (eng::Approximately(den, 0)) return false;
    // ua and ub are the fractions along each segment where the lines meet. For (0, 0)-(2, 2) and
    // (0, 2)-(2, 0) in x and z, both are 0.5. Touching at an end counts as crossing.
    float ua = ((p4.x - p3.x) * (p1.z - p3.z) - (p4.z - p3.z) * (p1.x - p3.x)) / den;
    float ub = ((p2.x - p1.x) * (p1.z - p3.z) - (p2.z - p1.z) * (p1.x - p3.x)) / den;
    return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1;
}

}  // namespace Trov::PedestrianSystem::Internal
