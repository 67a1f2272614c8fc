#pragma once
// Shared by the navigation .cpp files: the agents' crowd over one mesh. Detour's types are only declared here.

#include <memory>
#include <vector>

#include "engine/math/math.h"

class dtCrowd;
struct dtCrowdAgent;

namespace eng {

class NavAgent;
class NavMesh;

class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Puts the agent on the mesh near `position`; it stays off the crowd when no mesh is near.
    void Place(NavAgent& agent, Vec3 position);
    void Remove(NavAgent& agent);
    bool Warp(NavAgent& agent, Vec3 position);
    void Move(NavAgent& agent, Vec3 offset);
    void ClearPath(NavAgent& agent);
    void CompleteLink(NavAgent& agent);
    /// The mesh point nearest to a destination.
    bool Snap(Vec3 point, Vec3& snapped) const;
    float RemainingDistance(const NavAgent& agent) const;
    bool IsOnMesh(const NavAgent& agent) const;

    void Step(const std::vector<NavAgent*>& agents, float dt);

private:
    dtCrowdAgent* Agent(const NavAgent& agent) const;
    bool Relocate(NavAgent& agent, Vec3 position);
    void Adopt(NavAgent& agent);
    void FindPath(NavAgent& agent);
    bool Retarget(NavAgent& agent);
    /// Arrival, link starts and braking, from the next corners; returns the speed the agent may go.
    float Review(NavAgent& agent);
    void SyncParams(NavAgent& agent, float maxSpeed);
    void Settle(NavAgent& agent, float dt);
    void Finish(NavAgent& agent, float dt);
    void GiveWay(NavAgent& agent);
    void CrossLink(NavAgent& agent, float dt);
    void FinishLink(NavAgent& agent);
    void WriteBody(NavAgent& agent, float dt);
    void SetMeshPosition(NavAgent& agent, Vec3 position);
    static bool Held(const NavAgent& agent);
    static bool Outranks(const NavAgent& a, const NavAgent& b);

    const NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavAgent*> bySlot_;
    bool warnedFull_ = false;
};

}  // namespace eng
