#pragma once
// The physics module: steps the simulation at the fixed step, answers queries and raises trigger and contact
// callbacks. Transforms moved since the last look are read before every step and every query; bodies write
// their poses back after each step.
//
// Queries take an unnormalised direction (zero length hits nothing), a layer mask and a trigger choice. A cast
// ignores any collider it starts inside and goes on to the others; a miss leaves an all-zero record. Results come
// nearest first, equal distances by creation order, each collider once.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/module.h"

namespace eng {

class Collider;
class RigidBody;
class Transform;
struct PhysicsWorld;
struct ColliderSlot;

/// Whether a query sees trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

inline constexpr uint32_t kAllLayers = ~0u;
/// Every layer but "Ignore Raycast" (2).
inline constexpr uint32_t kDefaultQueryMask = ~(1u << 2);

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;  ///< Along the unit direction, m.
    Collider* collider = nullptr;
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    RigidBody* rigidBody() const;
};

/// World-space triangles of static collider geometry, three indices a triangle.
struct StaticGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

class Physics final : public Module {
public:
    Physics();
    ~Physics() override;
    std::string_view ModuleName() const override { return "Physics"; }

    // Settings
    Vec3 gravity() const;
    void SetGravity(Vec3 g);  ///< m/s²; (0, -9.81, 0) at start.
    /// Whether colliders of two layers collide and raise triggers and contacts; queries ignore this.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayerCollision(int layerA, int layerB) const;
    uint32_t LayerCollisionMask(int layer) const;
    /// What QueryTriggers::UseGlobal means; false (ignore triggers) at start.
    bool queriesHitTriggers = false;

    // Casts: first hit
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                 uint32_t mask = kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool Linecast(Vec3 from, Vec3 to, RaycastHit& hit, uint32_t mask = kDefaultQueryMask,
                  QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                    uint32_t mask = kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation = Identity(),
                 float maxDistance = INFINITY, uint32_t mask = kDefaultQueryMask,
                 QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Between the centres of the two end spheres.
    bool CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit,
                     float maxDistance = INFINITY, uint32_t mask = kDefaultQueryMask,
                     QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Casts: every hit, into `hits` (cleared; its capacity is kept, so a reused vector allocates nothing).
    int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = INFINITY,
                   uint32_t mask = kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// The one cast that reports colliders it starts inside: distance 0, point zero, normal against the direction.
    int SphereCastAll(Vec3 origin, float radius, Vec3 direction, std::vector<RaycastHit>& hits,
                      float maxDistance = INFINITY, uint32_t mask = kDefaultQueryMask,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    int BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, std::vector<RaycastHit>& hits,
                   Quat orientation = Identity(), float maxDistance = INFINITY, uint32_t mask = kDefaultQueryMask,
                   QueryTriggers triggers = QueryTriggers::UseGlobal);
    int CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction, std::vector<RaycastHit>& hits,
                       float maxDistance = INFINITY, uint32_t mask = kDefaultQueryMask,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Overlaps, into `colliders` (cleared), in creation order.
    int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders, uint32_t mask = kDefaultQueryMask,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    int OverlapBox(Vec3 center, Vec3 halfExtents, std::vector<Collider*>& colliders, Quat orientation = Identity(),
                   uint32_t mask = kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    int OverlapCapsule(Vec3 point1, Vec3 point2, float radius, std::vector<Collider*>& colliders,
                       uint32_t mask = kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool CheckSphere(Vec3 center, float radius, uint32_t mask = kDefaultQueryMask,
                     QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation = Identity(), uint32_t mask = kDefaultQueryMask,
                  QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool CheckCapsule(Vec3 point1, Vec3 point2, float radius, uint32_t mask = kDefaultQueryMask,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);

    /// The point of `collider` nearest to `point` (see Collider::ClosestPoint).
    Vec3 ClosestPoint(Vec3 point, const Collider& collider) const;

    /// Reads every transform moved since the last look; queries and steps do this themselves.
    void SyncTransforms();
    /// Every enabled static, non-trigger collider of the layers in `mask`, as world-space triangles (spheres and
    /// capsules as coarse polyhedra). For baking navigation.
    void CollectStaticGeometry(StaticGeometry& out, uint32_t mask = kAllLayers);

    // Module steps
    void StepPhysics(World& world, float dt) override;
    void DispatchPhysicsCallbacks(World& world) override;
    void Draw(World& world) override;

    /// Wall seconds spent inside the physics library's steps and queries since this module was made.
    double librarySeconds() const;

    /// The shared state behind the components; not for game code.
    PhysicsWorld& impl() { return *impl_; }

private:
    friend class CharacterCapsule;
    struct Probe;
    struct Filter;

    void WriteBack();
    void FindTriggers();
    void FindContacts();
    int Cast(const Probe& probe, Vec3 direction, float maxDistance, const Filter& filter, RaycastHit* first,
             std::vector<RaycastHit>* all, bool reportStartInside);
    int Overlap(const Probe& probe, const Filter& filter, std::vector<Collider*>* out);
    bool AcceptsFilter(const ColliderSlot& s, const Filter& filter) const;

    std::unique_ptr<PhysicsWorld> impl_;
};

}  // namespace eng
