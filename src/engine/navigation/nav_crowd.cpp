/*
 * Moves agents over a navigation mesh with a Detour crowd, in which an agent on the mesh holds one
 * slot and bySlot_ leads back from slot to agent. In each step the agents first take in outside
 * moves, search for due paths and set their top speed, then the crowd updates once, and its
 * results are corrected for held, finishing and overlapping agents. Links, arrival and the body's
 * transform come last. An agent's position lives in its Detour corridor, in the crowd's npos and
 * in meshPosition_, and the code keeps the three together except during a link crossing, when the
 * corridor is already on the far side.
 */
#include "engine/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_internal.h"
#include "engine/navigation/navigation.h"
#include "engine/platform/log.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

constexpr int kCapacity = 512;
constexpr float kMaxAgentRadius = 2;    ///< m; larger agents count as this large.
constexpr int kCorridorPolygons = 256;  ///< What the crowd keeps of a path; it extends a longer one as it goes.
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxDistanceCorners = 256;
constexpr float kArrivalTolerance = 0.01f;  ///< m beyond the stopping distance that still counts as arrived.
constexpr float kResumeMargin = 0.2f;       ///< m; pushed farther than this from its rest, an agent walks back.
constexpr float kOutsideMove = 1e-4f;       ///< m; a body move below this is the agent's own rounding.
constexpr float kTeleport = 3;              ///< m; an outside move this long places the agent anew.
// Detour's crowd begins link crossings of its own at 2.25 radii. The larger factor here lets
// Review take the link first, so CrossLink does the moving.
constexpr float kLinkTrigger = 2.5f;        ///< Agent radii from a link's start at which the crossing begins.
constexpr float kTurnBelowSpeed = 0.05f;    ///< m/s; slower than this, the body keeps its heading.
constexpr float kMinBraking = 0.1f;         ///< m/s²; braking never plans with less.
constexpr float kFinishStretch = 1;         ///< m before its stop at which an agent in sight of its end walks alone.
constexpr float kFinishSpeed = 0.3f;        ///< m/s; braking ends no slower than this, so the stop comes soon.
constexpr float kRetargetDistance = 1;      ///< m a destination may move and still only slide the path's end.
constexpr float kRetargetMiss = 0.01f;      ///< m; a slid end farther than this from the destination is searched.
constexpr int kPriorityBands = 5;           ///< Of 20 priority values each.
constexpr float kAvoidanceHorizons[kPriorityBands] = {0.5f, 1.5f, 2.5f, 3, 3.5f};  ///< s looked ahead for others.
const Vec3 kPlaceExtents(2, 2, 2);      ///< m; half size of the box an agent's body is looked for in.
const Vec3 kEndExtents(0.5f, 1, 0.5f);  ///< m; half size of the box a path's end polygon is looked for in.

// Finiteness is tested before clamping because std::clamp would let a NaN through. Infinity also
// becomes lo, so an infinite speed counts as 0 and not as the upper limit.
float SafeSetting(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

/// The speed from which the agent can still stop within `room` metres.
float BrakingSpeed(const NavAgent& agent, float room) {
    // From v² = 2·a·d: with an acceleration of 2 and 4 m of room the result is sqrt(16) = 4 m/s,
    // unless the agent's own speed is lower. Negative room counts as none and gives 0.
    const float braking = std::max(kMinBraking, SafeSetting(agent.acceleration, 0, 1e6f));
    return std::min(SafeSetting(agent.speed, 0, 1e6f), std::sqrt(2 * braking * std::max(0.0f, room)));
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh) : mesh_(mesh) {
    // On an empty mesh or a failed start there is no crowd and bySlot_ is not filled; Place and
    // Relocate test crowd_ and then leave the agent without a slot.
    if (mesh.Empty()) return;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kCapacity, kMaxAgentRadius, mesh.impl().mesh)) {
        log::Error("[Navigation] the crowd could not start; agents stay off the mesh");
        // dtFreeCrowd accepts null, so a failed allocation and a failed init can share this path.
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // One way of avoiding for each band of priority: the more important an agent, the later it starts to
    // swerve, so that the less important one does most of the giving way.
    for (int band = 0; band < kPriorityBands; ++band) {
        // From the second band on, this copies set 0 as the first pass changed it. That does no
        // harm, since each pass writes the same four fields.
        dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 3;
        avoidance.horizTime = kAvoidanceHorizons[band];
        crowd_->setObstacleAvoidanceParams(band, &avoidance);
    }
    bySlot_.assign(kCapacity, nullptr);
}

NavCrowd::~NavCrowd() {
    // Agents may outlive the crowd; clearing their slot keeps them from indexing freed memory
    // later.
    for (NavAgent* agent : bySlot_)
        if (agent) agent->slot_ = -1;
    dtFreeCrowd(crowd_);
}

// Returns null without a crowd or a slot, so callers that can be reached in that state must test
// the result.
dtCrowdAgent* NavCrowd::Agent(const NavAgent& agent) const {
    if (!crowd_ || agent.slot_ < 0) return nullptr;
    return crowd_->getEditableAgent(agent.slot_);
}

bool NavCrowd::IsOnMesh(const NavAgent& agent) const {
    const dtCrowdAgent* ag = Agent(agent);
    // Holding a slot is not enough: the crowd's update marks an agent invalid when it can no
    // longer find a polygon for its position.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavCrowd::Held(const NavAgent& a) {
    // Written as !(speed > 0) so that a NaN speed also holds the agent. A link crossing counts as
    // held because CrossLink moves the agent then, not the crowd.
    return !(a.speed > 0) || a.stopped || a.resting_ || !a.hasPath_ || a.onLink_;
}

bool NavCrowd::Outranks(const NavAgent& a, const NavAgent& b) {
    // A lower number ranks higher, and a held agent gets -1, ahead of every priority. The
    // comparison is strict, so two held agents or two equal priorities do not outrank each other
    // and GiveWay moves neither.
    auto rank = [](const NavAgent& n) { return Held(n) ? -1 : std::clamp(n.avoidancePriority, 0, 99); };
    return rank(a) < rank(b);
}

// Writes both copies of the position and drops the cached distance. The corridor is not touched,
// so a caller that displaces a walking agent has to move or reset the corridor as well.
void NavCrowd::SetMeshPosition(NavAgent& agent, Vec3 position) {
    if (dtCrowdAgent* ag = Agent(agent)) dtVcopy(ag->npos, Ptr(position));
    agent.meshPosition_ = position;
    agent.distanceCached_ = false;
}

// Placing

void NavCrowd::Place(NavAgent& agent, Vec3 position) {
    // Gives back an earlier slot first, so that an agent never holds two.
    Remove(agent);
    PolyRef ref = 0;
    Vec3 nearest;
    if (!crowd_ || !mesh_.impl().Nearest(position, kPlaceExtents, ref, nearest)) return;
    dtCrowdAgentParams params{};
    params.radius = 0.1f;
    params.height = 1;
    int slot = crowd_->addAgent(Ptr(nearest), &params);
    if (slot < 0) {
        // Step tries again to place agents without a slot, so without this flag a full crowd would
        // log the error on every step.
        if (!warnedFull_)
            log::Error("[Navigation] {}: more than {} agents; the rest stay off the mesh", agent.name(), kCapacity);
        warnedFull_ = true;
        return;
    }
    agent.slot_ = slot;
    bySlot_[size_t(slot)] = &agent;
    dtCrowdAgent* ag = Agent(agent);
    // addAgent does a polygon search of its own, with its own extents, and may leave the agent
    // invalid. Corridor and state are therefore set from the polygon found above.
    ag->corridor.reset(ref, Ptr(nearest));
    ag->boundary.reset();
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    SetMeshPosition(agent, nearest);
    SyncParams(agent, agent.speed);
}

void NavCrowd::Remove(NavAgent& agent) {
    // The crowd slot and the bySlot_ entry must be released while slot_ still holds the index. A
    // second call finds -1 and does nothing to the crowd.
    if (crowd_ && agent.slot_ >= 0) {
        crowd_->removeAgent(agent.slot_);
        bySlot_[size_t(agent.slot_)] = nullptr;
    }
    agent.slot_ = -1;
    agent.onLink_ = false;
}

bool NavCrowd::Relocate(NavAgent& agent, Vec3 position) {
    PolyRef ref = 0;
    Vec3 nearest;
    // The mesh is searched before anything changes, so when no polygon is near, the agent keeps
    // its place and its path.
    if (!crowd_ || !mesh_.impl().Nearest(position, kPlaceExtents, ref, nearest)) return false;
    // Remembered before the flags are cleared: the old corridor is useless from the new place, so
    // an agent that had a path or was waiting for one becomes pending and is searched for again.
    bool hadWay = agent.hasPath_ || agent.pending_;
    if (agent.slot_ < 0) {
        Place(agent, nearest);
        if (agent.slot_ < 0) return false;
    } else {
        dtCrowdAgent* ag = Agent(agent);
        crowd_->resetMoveTarget(agent.slot_);
        ag->corridor.reset(ref, Ptr(nearest));
        ag->boundary.reset();
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        ag->ncorners = 0;
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        SetMeshPosition(agent, nearest);
    }
    agent.onLink_ = false;
    agent.resting_ = false;
    agent.velocity_ = agent.desiredVelocity_ = Vec3(0);
    agent.pending_ = hadWay;
    agent.hasPath_ = false;
    return true;
}

bool NavCrowd::Warp(NavAgent& agent, Vec3 position) {
    if (!Relocate(agent, position)) return false;
    // A dt of 0 moves the body without turning it, and records the new position so that Adopt does
    // not take the warp for an outside move.
    WriteBody(agent, 0);
    return true;
}

void NavCrowd::Move(NavAgent& agent, Vec3 offset) {
    dtCrowdAgent* ag = Agent(agent);
    if (!ag || agent.onLink_ || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    Vec3 target = agent.meshPosition_ + offset;
    // The corridor slides the position along the mesh surface, so an offset into a wall ends at
    // the wall. The position is then read back from the corridor rather than taken from the
    // target.
    ag->corridor.movePosition(Ptr(target), mesh_.impl().query, crowd_->getFilter(0));
    SetMeshPosition(agent, ToVec(ag->corridor.getPos()));
    WriteBody(agent, 0);
}

void NavCrowd::ClearPath(NavAgent& agent) {
    // During a crossing the crowd's target is left alone and onLink_ stays set, so the agent still
    // finishes the link and then stands without a path.
    if (crowd_ && agent.slot_ >= 0 && !agent.onLink_) crowd_->resetMoveTarget(agent.slot_);
    agent.hasPath_ = agent.pending_ = agent.resting_ = false;
    agent.distanceCached_ = false;
}

void NavCrowd::CompleteLink(NavAgent& agent) {
    if (!agent.onLink_) return;
    // linkEnd_ remains the position only for an agent without a slot; for the others FinishLink
    // replaces it with the corridor's own position.
    SetMeshPosition(agent, agent.linkEnd_);
    FinishLink(agent);
    WriteBody(agent, 0);
}

bool NavCrowd::Snap(Vec3 point, Vec3& snapped) const {
    NavHit hit;
    // The second radius is tried only if the first finds nothing. When both fail, snapped is left
    // as it was.
    if (!mesh_.NearestPoint(point, NavMesh::kEndSearchRadius, hit) &&
        !mesh_.NearestPoint(point, Navigation::kDestinationSearchRadius, hit))
        return false;
    snapped = hit.position;
    return true;
}

// Paths

void NavCrowd::FindPath(NavAgent& agent) {
    // Must be read before the flags are cleared below. A resting agent does not count, so its new
    // path is searched in full instead of being slid from the old end.
    const bool hadPath = agent.hasPath_ && !agent.resting_;
    agent.pending_ = false;
    agent.hasPath_ = false;
    agent.resting_ = false;
    dtCrowdAgent* ag = Agent(agent);
    // The request is already cleared here, so an agent off the mesh drops it instead of retrying.
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    if (agent.onLink_) {
        agent.pending_ = true;  // Found from the link's far end.
        return;
    }
    if (hadPath && Retarget(agent)) return;
    PolyRef endRef = 0;
    Vec3 end;
    dtNavMeshQuery& q = *mesh_.impl().query;
    const dtQueryFilter* filter = crowd_->getFilter(0);
    if (!mesh_.impl().Nearest(agent.requested_, kEndExtents, endRef, end)) {
        crowd_->resetMoveTarget(agent.slot_);
        return;
    }
    if (hadPath && ag->partial && endRef == agent.unreachable_) {
        // Still out of reach the same way (a target on a roof): searching the whole mesh again would find the
        // same way, so only the nearest point of its last polygon follows the destination.
        Vec3 nearest;
        q.closestPointOnPoly(ag->corridor.getLastPoly(), Ptr(end), Ptr(nearest), nullptr);
        ag->corridor.moveTargetPosition(Ptr(nearest), &q, filter);
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        agent.end_ = ToVec(ag->corridor.getTarget());
        agent.hasPath_ = true;
        agent.distanceCached_ = false;
        return;
    }
    crowd_->resetMoveTarget(agent.slot_);

    // One buffer per thread, kept between calls, so that a search does not allocate room for
    // thousands of polygons each time.
    static thread_local std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int count = 0;
    Vec3 start = ToVec(ag->corridor.getPos());
    dtStatus status = q.findPath(ag->corridor.getFirstPoly(), endRef, Ptr(start), Ptr(end), filter, polys.data(),
                                 &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return;
    // When the end cannot be reached, Detour still succeeds and returns a way to the nearest
    // polygon it got to. Only the last polygon tells the two cases apart.
    const bool partial = polys[size_t(count) - 1] != endRef;
    if (partial) {
        // Keeps the wanted point, since end is overwritten by the point that can be reached. A
        // count of 0 from WayToNearestReached leaves findPath's own way in use.
        const Vec3 goal = end;
        q.closestPointOnPoly(polys[size_t(count) - 1], Ptr(goal), Ptr(end), nullptr);
        if (int n = mesh_.impl().WayToNearestReached(goal, polys.data(), kMaxPathPolygons, end)) count = n;
    }
    // Of a path of 1000 polygons the corridor gets the first 256 and ends at the point of the last
    // of these nearest to the end. targetRef and targetPos below still name the true end, so a
    // last corridor polygon other than targetRef means the path is cut short; Review, Retarget and
    // RemainingDistance rely on this.
    const int kept = std::min(count, kCorridorPolygons);
    Vec3 corridorEnd = end;
    if (kept < count) q.closestPointOnPoly(polys[size_t(kept) - 1], Ptr(end), Ptr(corridorEnd), nullptr);

    ag->corridor.setCorridor(Ptr(corridorEnd), polys.data(), kept);
    // The target is filled in by hand as already valid, so the crowd can steer in this same step
    // instead of passing a request through its path queue.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetRef = polys[size_t(count) - 1];
    dtVcopy(ag->targetPos, Ptr(end));
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->partial = partial;
    // Kept so that the next search can tell whether the destination is still in the same
    // unreachable polygon; 0 means the end was reached.
    agent.unreachable_ = partial ? endRef : 0;
    agent.end_ = end;
    agent.hasPath_ = true;
    agent.distanceCached_ = false;
}

bool NavCrowd::Retarget(NavAgent& agent) {
    // A destination that moved a little (a target being chased) slides the end of the path instead of searching
    // anew; the crowd straightens the path as the agent goes.
    dtCrowdAgent* ag = Agent(agent);
    // Sliding needs a whole path: a partial or cut corridor does not end at the destination, so
    // moving its end would prove nothing. A destination 0.8 m from the corridor's end is slid to,
    // one at 1.2 m is searched anew.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->partial || ag->corridor.getLastPoly() != ag->targetRef ||
        Distance(ToVec(ag->corridor.getTarget()), agent.requested_) > kRetargetDistance)
        return false;
    if (!ag->corridor.moveTargetPosition(Ptr(agent.requested_), mesh_.impl().query, crowd_->getFilter(0))) return false;
    const Vec3 end = ToVec(ag->corridor.getTarget());
    if (Distance(end, agent.requested_) > kRetargetMiss) {
        crowd_->resetMoveTarget(agent.slot_);  // Slid into a wall: search properly from scratch.
        return false;
    }
    ag->targetRef = ag->corridor.getLastPoly();
    dtVcopy(ag->targetPos, Ptr(end));
    agent.end_ = end;
    agent.hasPath_ = true;
    agent.distanceCached_ = false;
    return true;
}

float NavCrowd::RemainingDistance(const NavAgent& agent) const {
    // A path still to be found has no length yet, so the old one is not reported for it.
    if (agent.pending_ || !agent.hasPath_) return NavAgent::kNoDistance;
    if (agent.distanceCached_) return agent.distanceCache_;
    const dtCrowdAgent* ag = Agent(agent);
    if (!ag) return NavAgent::kNoDistance;
    float distance = 0;
    if (agent.resting_) {
        distance = Distance(agent.meshPosition_, agent.end_);
    } else {
        Vec3 from = agent.meshPosition_;
        // The corridor is moved past the link as soon as the crossing begins, so the stretch up to
        // the link's end is added by hand. With 1 m to the start, a 4 m link and 10 m behind it,
        // the result is 15 m.
        if (agent.onLink_) {
            if (!agent.linkStartReached_) {
                distance += Distance(from, agent.linkStart_);
                from = agent.linkStart_;
            }
            distance += Distance(from, agent.linkEnd_);
        }
        float points[kMaxDistanceCorners * 3];
        int count = 0;
        const dtPathCorridor& c = ag->corridor;
        mesh_.impl().query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), points, nullptr,
                                             nullptr, &count, kMaxDistanceCorners);
        Vec3 last = ToVec(c.getPos());
        for (int i = 0; i < count; ++i) {
            distance += Distance(last, ToVec(&points[i * 3]));
            last = ToVec(&points[i * 3]);
        }
        // Adds nothing when the corners reach the corridor's end; if they ran out at the limit, a
        // straight line covers the rest. The next line does the same for a corridor cut short, so
        // the value may rise as the crowd extends it.
        distance += Distance(last, ToVec(c.getTarget()));
        if (c.getLastPoly() != ag->targetRef) distance += Distance(ToVec(c.getTarget()), agent.end_);
    }
    agent.distanceCache_ = distance;
    agent.distanceCached_ = true;
    return distance;
}

// The step

void NavCrowd::Step(const std::vector<NavAgent*>& agents, float dt) {
    for (NavAgent* a : agents) {
        a->distanceCached_ = false;
        if (a->slot_ < 0) Place(*a, a->movesBody ? a->transform().position() : a->meshPosition_);
        // An agent off the mesh loses its path and any waiting request; being placed later does
        // not bring them back.
        if (!IsOnMesh(*a)) {
            a->pending_ = a->hasPath_ = a->resting_ = false;
            a->velocity_ = a->desiredVelocity_ = Vec3(0);
            continue;
        }
        Adopt(*a);
        if (a->pending_) FindPath(*a);
        // Taken after Adopt, so moves from outside are kept, and before the crowd's update, so
        // Settle can undo the crowd's pushes.
        a->stepStart_ = a->meshPosition_;
        a->finishing_ = false;
        // A held agent gets a top speed of 0. Review can also begin a link, a rest or the final
        // stretch, so it has to run before the update.
        SyncParams(*a, Held(*a) ? 0 : Review(*a));
    }
    if (crowd_ && dt > 0) crowd_->update(dt, nullptr);
    // All agents are settled before any gives way, because GiveWay reads its neighbours' positions
    // and needs them final for held ones.
    for (NavAgent* a : agents)
        if (IsOnMesh(*a)) Settle(*a, dt);
    for (NavAgent* a : agents)
        if (IsOnMesh(*a)) GiveWay(*a);
    for (NavAgent* a : agents) {
        if (!IsOnMesh(*a)) continue;
        CrossLink(*a, dt);
        if (!Held(*a)) Review(*a);  // Arrival and link starts are seen in the step that reaches them.
        WriteBody(*a, dt);
        a->distanceCached_ = false;
    }
}

void NavCrowd::Adopt(NavAgent& agent) {
    if (!agent.movesBody || agent.onLink_) return;
    Vec3 body = agent.transform().position();
    // Compared with the body position last written, not with the mesh position, so only moves made
    // by others count.
    if (!IsFinite(body) || Distance(body, agent.lastBodyPosition_) <= kOutsideMove) return;
    agent.lastBodyPosition_ = body;
    if (Distance(body, agent.meshPosition_) > kTeleport) {
        // If no mesh is near, Relocate changes nothing and the WriteBody at the end of the step
        // puts the body back at its old place.
        Relocate(agent, body);
        return;
    }
    dtCrowdAgent* ag = Agent(agent);
    ag->corridor.movePosition(Ptr(body), mesh_.impl().query, crowd_->getFilter(0));
    SetMeshPosition(agent, ToVec(ag->corridor.getPos()));
}

// Returns the top speed the crowd may use, and on the way switches the agent's state: to resting,
// onto a link or into the finishing stretch.
float NavCrowd::Review(NavAgent& agent) {
    const float stop = SafeSetting(agent.stoppingDistance, 0, 1e6f);
    if (agent.resting_) {
        // The margin keeps a resting agent from starting and stopping by turns: with a stopping
        // distance of 1 m it rests within 1.01 m and walks again beyond 1.2 m. It returns to the
        // end it had reached, which for a partial path is not the original destination.
        if (Distance(agent.meshPosition_, agent.end_) > stop + kResumeMargin) {
            agent.requested_ = agent.end_;
            FindPath(agent);
        }
        return agent.resting_ ? 0 : agent.speed;
    }
    if (!agent.hasPath_ || agent.onLink_) return 0;
    dtCrowdAgent* ag = Agent(agent);
    float verts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef refs[DT_CROWDAGENT_MAX_CORNERS];
    int count = ag->corridor.findCorners(verts, flags, refs, DT_CROWDAGENT_MAX_CORNERS, mesh_.impl().query,
                                         crowd_->getFilter(0));
    float distance = 0;
    Vec3 last = agent.meshPosition_;
    for (int i = 0; i < count; ++i) {
        distance += Distance(last, ToVec(&verts[i * 3]));
        last = ToVec(&verts[i * 3]);
    }
    // No corners at all means the agent stands on its end. Otherwise the last corner must be the
    // corridor's end and the corridor must not be cut short, or the agent would stop at an
    // intermediate point.
    const bool endInSight =
        count == 0 || ((flags[count - 1] & DT_STRAIGHTPATH_END) && ag->corridor.getLastPoly() == ag->targetRef);
    // Detour ends the corner list at the first link, so a link can only be the last corner. A
    // radius of 0.5 m triggers it within 1.25 m, measured without height.
    if (count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) {
        const float trigger = SafeSetting(agent.radius, 0.05f, kMaxAgentRadius) * kLinkTrigger;
        if (dtVdist2DSqr(Ptr(agent.meshPosition_), &verts[(count - 1) * 3]) < trigger * trigger) {
            dtPolyRef around[2];
            Vec3 start, end;
            if (ag->corridor.moveOverOffmeshConnection(refs[count - 1], around, Ptr(start), Ptr(end),
                                                       mesh_.impl().query)) {
                // The crowd's update moves walking agents only, so from here on CrossLink carries
                // the agent until FinishLink sets it walking again.
                ag->state = DT_CROWDAGENT_STATE_OFFMESH;
                ag->ncorners = 0;
                ag->nneis = 0;
                agent.onLink_ = true;
                agent.linkStart_ = start;
                agent.linkEnd_ = end;
                agent.linkStartReached_ = false;
                return 0;
            }
        }
    }
    if (!endInSight) return agent.speed;
    if (distance <= stop + kArrivalTolerance) {
        agent.resting_ = true;
        agent.velocity_ = agent.desiredVelocity_ = Vec3(0);
        return 0;
    }
    // The crowd's steering creeps toward an end; the last straight stretch is walked here, to stop on the mark.
    agent.finishing_ = count <= 1 && distance - stop < kFinishStretch;
    // While finishing, the crowd gets 0 and Finish moves the agent instead.
    return agent.finishing_ ? 0 : BrakingSpeed(agent, distance - stop);
}

void NavCrowd::SyncParams(NavAgent& agent, float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = SafeSetting(agent.radius, 0.05f, kMaxAgentRadius);
    p.height = SafeSetting(agent.height, 0.1f, 100);
    p.maxAcceleration = SafeSetting(agent.acceleration, 0, 1e6f);
    p.maxSpeed = SafeSetting(maxSpeed, 0, 1e6f);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Integer division picks the band: priority 50 gives 250 / 100 = 2, a horizon of 2.5 s, and 99
    // gives 4, so the index stays within the five sets.
    p.obstacleAvoidanceType = (unsigned char)(std::clamp(agent.avoidancePriority, 0, 99) * kPriorityBands / 100);
    p.queryFilterType = 0;
    p.userData = &agent;
    crowd_->updateAgentParameters(agent.slot_, &p);
}

void NavCrowd::Settle(NavAgent& agent, float dt) {
    dtCrowdAgent* ag = Agent(agent);
    if (agent.onLink_) return;
    if (Held(agent) || agent.finishing_) {
        // The crowd's pushes do not move a held agent; the others are pushed clear of it instead (GiveWay).
        ag->corridor.movePosition(Ptr(agent.stepStart_), mesh_.impl().query, crowd_->getFilter(0));
        dtVcopy(ag->npos, ag->corridor.getPos());
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
    SetMeshPosition(agent, ToVec(ag->npos));
    agent.velocity_ = ToVec(ag->vel);
    agent.desiredVelocity_ = ToVec(ag->nvel);
    if (agent.finishing_) Finish(agent, dt);
}

void NavCrowd::Finish(NavAgent& agent, float dt) {
    dtCrowdAgent* ag = Agent(agent);
    const float stop = SafeSetting(agent.stoppingDistance, 0, 1e6f);
    const Vec3 toEnd = agent.end_ - agent.meshPosition_;
    const float room = Length(toEnd) - stop;
    // The floor keeps the last centimetres from taking forever: with 0.01 m of room and an
    // acceleration of 2, braking allows 0.2 m/s, which is raised to 0.3. A slower agent keeps to
    // its own speed.
    const float speed = std::max(std::min(kFinishSpeed, SafeSetting(agent.speed, 0, 1e6f)), BrakingSpeed(agent, room));
    // Never longer than the room left, so a large dt cannot carry the agent past its stopping
    // distance.
    const float step = std::clamp(speed * dt, 0.0f, std::max(0.0f, room));
    const Vec3 direction = Normalized(toEnd);
    Vec3 target = agent.meshPosition_ + direction * step;
    ag->corridor.movePosition(Ptr(target), mesh_.impl().query, crowd_->getFilter(0));
    SetMeshPosition(agent, ToVec(ag->corridor.getPos()));
    agent.velocity_ = agent.desiredVelocity_ = dt > 0 ? direction * (step / dt) : Vec3(0);
    // Settle has just zeroed this; the real velocity lets other agents foresee this one in the
    // next update.
    dtVcopy(ag->vel, Ptr(agent.velocity_));
}

void NavCrowd::GiveWay(NavAgent& agent) {
    dtCrowdAgent* ag = Agent(agent);
    if (agent.onLink_ || Held(agent)) return;
    const float radius = SafeSetting(agent.radius, 0.05f, kMaxAgentRadius);
    for (int i = 0; i < ag->nneis; ++i) {
        // The crowd names neighbours by slot, and bySlot_ turns that back into an agent.
        NavAgent* other = bySlot_[size_t(ag->neis[i].idx)];
        if (!other || other == &agent || other->onLink_ || !Outranks(*other, agent)) continue;
        Vec3 away = Flat(agent.meshPosition_ - other->meshPosition_);
        const float apart = Length(away);
        const float needed = radius + SafeSetting(other->radius, 0.05f, kMaxAgentRadius);
        if (apart >= needed) continue;
        // Agents at the same spot have no direction between them, so a fixed one is used instead
        // of dividing by almost zero.
        Vec3 direction = apart > 1e-4f ? away / apart : Vec3(1, 0, 0);
        // With radii of 0.5 m each and 0.7 m between them, the agent is put 1 m from the other, a
        // push of 0.3 m. The corridor may stop it sooner at a wall.
        Vec3 target = other->meshPosition_ + direction * needed;
        target.y = agent.meshPosition_.y;
        ag->corridor.movePosition(Ptr(target), mesh_.impl().query, crowd_->getFilter(0));
        SetMeshPosition(agent, ToVec(ag->corridor.getPos()));
    }
}

// Off-mesh links

void NavCrowd::CrossLink(NavAgent& agent, float dt) {
    if (!agent.onLink_) return;
    Vec3 before = agent.meshPosition_, at = before;
    const float step = agent.stopped ? 0 : SafeSetting(agent.speed, 0, 1e6f) * dt;
    if (!agent.linkStartReached_) {
        at = MoveTowards(at, agent.linkStart_, step);
        agent.linkStartReached_ = Distance(at, agent.linkStart_) < kOutsideMove;
    } else if (agent.crossesLinksAlone) {
        at = MoveTowards(at, agent.linkEnd_, step);
    }
    SetMeshPosition(agent, at);
    agent.velocity_ = agent.desiredVelocity_ = dt > 0 ? (at - before) / dt : Vec3(0);
    if (agent.linkStartReached_ && agent.crossesLinksAlone && Distance(at, agent.linkEnd_) < kOutsideMove)
        FinishLink(agent);
}

void NavCrowd::FinishLink(NavAgent& agent) {
    dtCrowdAgent* ag = Agent(agent);
    agent.onLink_ = false;
    if (!ag) return;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // The stored walls belong to the near side of the link and would steer the agent wrongly on
    // the far side.
    ag->boundary.reset();
    dtVcopy(ag->npos, ag->corridor.getPos());
    agent.meshPosition_ = ToVec(ag->npos);
    agent.distanceCached_ = false;
}

// The body

void NavCrowd::WriteBody(NavAgent& agent, float dt) {
    Transform& body = agent.transform();
    if (agent.movesBody) {
        if (Distance(body.position(), agent.meshPosition_) > 1e-6f) body.SetPosition(agent.meshPosition_);
        // Read back from the transform even when nothing was written, so a difference it
        // introduces is not taken for an outside move by Adopt.
        agent.lastBodyPosition_ = body.position();
    }
    // Links are named separately because Held is true during a crossing, and the body should still
    // turn along it.
    const bool travelling = (agent.hasPath_ && !Held(agent)) || agent.onLink_;
    Vec3 heading = Flat(agent.velocity_);
    if (!agent.turnsBody || !travelling || dt <= 0 || Length(heading) < kTurnBelowSpeed) return;
    const float turn = SafeSetting(agent.angularSpeed, 0, 1e6f) * dt;
    body.SetRotation(RotateTowards(body.rotation(), LookRotation(heading), turn));
}

}  // namespace eng
