#pragma once
// A walker that finds its way over the navigation mesh and keeps clear of other walkers.
//
// Give it a destination as often as you like, on the mesh or off it: it heads for the nearest mesh point, and
// RemainingDistance() measures the way left to that point. The way is known by the next frame; until then the
// path is pending and the remaining distance reads as infinite, never 0. Asking again for the same point changes
// nothing. It comes to rest within its stopping distance of the end, slowing down in time.
//
// Moves made to its transform from outside (root motion, pushes, a character controller) are taken on as its
// own, held to the mesh; the agent turns the body only while travelling a path. The Navigation module steps all
// agents once a frame, after updates and routines and before the animation's root motion.

#include <cstdint>
#include <limits>

#include "engine/math/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace eng {

class Navigation;

class NavAgent : public Component {
public:
    static constexpr float kNoDistance = std::numeric_limits<float>::infinity();
    static constexpr float kSameDestination = 1e-3f;  ///< m; a destination this near the last one is the same.

    float speed = 3.5f;             ///< m/s; top speed along a path. 0 holds the agent still.
    float angularSpeed = 360;       ///< deg/s; how fast the body turns toward its travel.
    float acceleration = 8;         ///< m/s²; both speeding up and braking.
    float stoppingDistance = 0;     ///< m; rests this near the end of its path.
    float radius = 0.4f;            ///< m; how much room it takes among other agents.
    float height = 1.8f;            ///< m.
    int avoidancePriority = 50;     ///< 0..99; lower is more important: less important agents give way to it.
    bool stopped = false;           ///< Holds still where it is and keeps its path.
    bool movesBody = true;          ///< Writes its position to the transform and takes on outside moves.
    bool turnsBody = true;          ///< Turns the transform toward its travel, whether it moves the body or not.
    bool crossesLinksAlone = true;  ///< Otherwise it waits at the start of an off-mesh link until CompleteLink.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Heads for the mesh point nearest to `point`. False (nothing changes) when the point is not finite, the
    /// agent is not enabled, or no mesh lies near the point.
    bool SetDestination(Vec3 point);
    /// The end of the current path: the mesh point nearest to the last destination.
    Vec3 destination() const { return end_; }
    /// m along the path to its end; infinite while the path is pending or when there is none.
    float RemainingDistance() const;
    bool PathPending() const { return pending_; }
    bool HasPath() const { return hasPath_; }
    bool IsOnMesh() const;
    bool IsOnLink() const { return onLink_; }

    /// Puts the agent at the mesh point nearest to `position` (the transform too); false when none is near.
    /// A destination it had is kept, and the way to it found again.
    bool Warp(Vec3 position);
    /// Moves by `offset` along the mesh surface, stopped by its edges, off the path: the path is kept.
    void Move(Vec3 offset);
    /// Forgets the path and the destination; the agent stands.
    void ClearPath();
    /// Ends a link crossing at once, at the link's far end.
    void CompleteLink();
    /// Walks the mesh straight from the agent toward `target`; true (with where it stopped) when an edge blocks it.
    bool Raycast(Vec3 target, NavHit& hit) const;

    /// m/s; how it moved in the last step.
    Vec3 velocity() const { return velocity_; }
    /// m/s; where it wants to go, around other agents, at its speed.
    Vec3 desiredVelocity() const { return desiredVelocity_; }
    /// Where the agent is on the mesh, even while it does not move the body.
    Vec3 meshPosition() const { return meshPosition_; }

private:
    friend class Navigation;

    friend class NavCrowd;

    Navigation* navigation_ = nullptr;
    int slot_ = -1;  ///< In the crowd; -1 while not placed on a mesh.
    bool pending_ = false;
    bool hasPath_ = false;
    bool resting_ = false;  ///< Reached its end; the end is kept.
    bool onLink_ = false;
    bool finishing_ = false;  ///< On the last straight stretch, walked by the agent itself to stop exactly.
    bool warnedDisabled_ = false;
    Vec3 requested_{0};  ///< The mesh point last asked for; asking for it again changes nothing.
    Vec3 end_{0};        ///< Where the path ends: the requested point, or the nearest reachable one.
    Vec3 velocity_{0};
    Vec3 desiredVelocity_{0};
    Vec3 meshPosition_{0};
    Vec3 lastBodyPosition_{0};  ///< Where the agent last put the body; anything else is an outside move.
    uint32_t unreachable_ = 0;  ///< Mesh polygon of the last destination no path reached.
    Vec3 linkStart_{0}, linkEnd_{0};
    bool linkStartReached_ = false;
    Vec3 stepStart_{0};  ///< Mesh position before the crowd moved it this step.
    mutable float distanceCache_ = kNoDistance;
    mutable bool distanceCached_ = false;
};

}  // namespace eng
