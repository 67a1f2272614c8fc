#pragma once
// The simulation's own records behind the components. Included only by this folder's .cpp files: it is the one
// place outside them that sees the solver's types.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace eng {

class CharacterCapsule;
class World;
class Joint;
class RaycastWheel;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform ToBt(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}

enum class SlotKind { Collider = 1, Body = 2 };

struct BodySlot;
struct TriggerWatch;

struct ColliderSlot {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    int watch = -1;      ///< Index in PhysicsWorld::watches.
    int index = -1;      ///< Index in PhysicsWorld::colliders.
    uint64_t order = 0;  ///< The collider's instance id: creation order, for repeatable results.
    ShapeDesc desc;
    Vec3 scale{1};
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> meshVertices;  ///< Scaled, local; the mesh shape points into these.
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    btCollisionObject* object = nullptr;  ///< When not part of a body's compound; from PhysicsWorld::objects.
    BodySlot* body = nullptr;
    int child = -1;  ///< Index in the body's compound.
    bool capsuleMover = false;
    ColliderSlot* nextOnTransform = nullptr;
    uint64_t serial = 0;      ///< Unique for the world's life: a slot made later at the same address differs.
    uint64_t shapeStamp = 0;  ///< New with each shape made for it: a measure kept for the old one is not used.
    std::unique_ptr<TriggerWatch> triggerWatch;  ///< For a trigger listed in PhysicsWorld::triggers.

    bool trigger() const { return collider->isTrigger; }
    int layer() const;
    /// Pose of the shape itself: the transform's pose with the centre applied.
    btTransform ShapePose() const;
    /// Where the simulation has it now.
    btTransform WorldPose() const;
    const btCollisionObject* CollisionObject() const;
    bool IsStatic() const { return body == nullptr; }
};

struct BodySlot {
    RigidBody* rb = nullptr;
    Transform* transform = nullptr;
    uint64_t version = 0;
    uint64_t order = 0;
    int depth = 0;
    int index = -1;  ///< Index in PhysicsWorld::bodies.
    BodySlot* nextOnTransform = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> colliders;
    btTransform principal = btTransform::getIdentity();  ///< Centre of mass in the object's frame.
    bool shapeDirty = false;  ///< Listed in PhysicsWorld::dirtyBodies; set with MarkShapeDirty.
    bool direct = false;      ///< One collider at the centre of mass: the body uses its shape itself.
    bool inWorld = false;
    // What was applied last, to notice switches made by writing the fields.
    bool kinematic = false, gravity = true, frozen = false, ccd = false;
    float mass = -1;
    btTransform previous = btTransform::getIdentity();  ///< Object pose before the last step, for drawing.
    btTransform current = btTransform::getIdentity();
    btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};  ///< Before the solver, for contacts.
    bool hasMoveTarget = false;
    Vec3 movePosition{0};
    Quat moveRotation = Identity();
    btVector3 unitInertia{1, 1, 1};  ///< Inertia of one kilogram of this shape.

    btTransform ObjectPose() const { return body->getWorldTransform() * principal.inverse(); }
};

struct PhysicsWorld;

/// Adds the time from its making to its end to the world's library seconds, unless it runs inside another.
class LibraryClock {
public:
    explicit LibraryClock(PhysicsWorld& world);
    ~LibraryClock();
    LibraryClock(const LibraryClock&) = delete;
    LibraryClock& operator=(const LibraryClock&) = delete;

private:
    PhysicsWorld& world_;
    std::chrono::steady_clock::time_point start_;
};

struct JointSlot {
    Joint* joint = nullptr;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;  ///< Empty: fixed to the world.
    std::unique_ptr<btTypedConstraint> constraint;
    void Destroy(PhysicsWorld& w);
};

struct TriggerPair {
    ColliderSlot* a;  ///< Lower order first.
    ColliderSlot* b;
    uint64_t orderA, orderB;
    bool operator<(const TriggerPair& o) const { return orderA != o.orderA ? orderA < o.orderA : orderB < o.orderB; }
    bool operator==(const TriggerPair& o) const { return orderA == o.orderA && orderB == o.orderB; }
};

/// What the trigger pass keeps of one trigger from step to step: its bounds, the collision objects whose bounds in
/// the broad phase meet them, and the last overlap measured with each collider, so that a pair in which nothing moved
/// is not measured again.
struct TriggerWatch {
    btDbvtNode* node = nullptr;  ///< In PhysicsWorld::triggerTree, over lo..hi.
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};
    bool stale = true;  ///< The candidates are to be looked up again.
    std::vector<const btCollisionObject*> candidates;
    struct Verdict {
        uint64_t serial;  ///< The other collider's.
        uint64_t shapeStamp;
        btTransform pose;  ///< The other's.
        bool overlaps;
    };
    /// By serial, all measured with the trigger's shape `shapeStamp` at `pose`.
    std::vector<Verdict> verdicts, verdictScratch;
    uint64_t shapeStamp = 0;
    btTransform pose = btTransform::getIdentity();
};

struct ContactPair {
    ColliderSlot* a;
    ColliderSlot* b;
    uint64_t orderA, orderB;
    Contact seenByA;
    bool operator<(const ContactPair& o) const { return orderA != o.orderA ? orderA < o.orderA : orderB < o.orderB; }
};

struct PendingEvent {
    enum Type { TriggerEnter, TriggerStay, TriggerExit, ContactEnter, ContactStay, ContactExit } type;
    ColliderSlot* a;  ///< Never read through once callbacks may have run: compare only.
    ColliderSlot* b;
    Contact contact;  ///< Seen by a.
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    uint64_t serialA = 0, serialB = 0;
};

/// Decides which pairs the solver looks at: the layer matrix, no triggers, no two unmoving things.
struct PairFilter : btOverlapFilterCallback {
    const uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// The broad phase, which also keeps every leaf's bounds that it changes, before and after, until the trigger pass
/// takes them: a trigger looks up its candidates again only when bounds changed where it is.
struct WatchedBroadphase : btDbvtBroadphase {
    std::vector<btDbvtVolume> changed;
    bool overflowed = false;  ///< Too many to keep: every trigger looks again.

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    /// The library moves resting leaves between its two trees here, which may shrink their bounds.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void Changed(const btDbvtVolume& volume);

private:
    struct Seen {
        btDbvtProxy* proxy;
        btDbvtVolume volume;
    };
    std::vector<Seen> seenScratch;
};

/// Collision objects side by side in memory: the solver walks every one of them each step, statics included.
class ObjectPool {
public:
    btCollisionObject* Take();
    void Give(btCollisionObject* object);

private:
    static constexpr int kChunk = 256;
    std::vector<std::unique_ptr<btCollisionObject[]>> chunks_;
    std::vector<btCollisionObject*> free_;
};

struct PhysicsWorld {
    PhysicsWorld();
    ~PhysicsWorld();

    ObjectPool objects;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    WatchedBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    uint32_t layerMatrix[32];

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  ///< Creation order of registration.
    /// Every collider's transform and the version last read, packed so that a look over thousands of unmoved
    /// colliders stays in the cache.
    struct Watch {
        Transform* transform;
        uint64_t version;
        ColliderSlot* slot;
    };
    std::vector<Watch> watches;
    /// What hangs on each watched transform, by its watch index, for the moved transforms its world lists.
    struct Watched {
        Transform* transform = nullptr;     ///< None: a free entry, listed in freeWatched.
        BodySlot* bodies = nullptr;         ///< The first; the others by BodySlot::nextOnTransform.
        ColliderSlot* colliders = nullptr;  ///< The first; the others by ColliderSlot::nextOnTransform.
    };
    std::vector<Watched> watched;
    std::vector<int> freeWatched;
    std::vector<Transform*> movedScratch;
    std::vector<BodySlot*> movedBodies;
    std::vector<int> movedWatches;
    std::vector<BodySlot*> dirtyBodies;  ///< Whose compound is to be rebuilt, in no order.
    std::vector<ColliderSlot*> triggers;
    std::vector<std::unique_ptr<BodySlot>> bodies;  ///< Parents before children.
    World* scene = nullptr;  ///< The world the watched transforms belong to, which lists those that move.
    std::vector<std::unique_ptr<JointSlot>> joints;
    std::vector<CharacterCapsule*> capsules;
    std::vector<RaycastWheel*> wheels;
    uint64_t seenChangeCount = ~0ull;
    uint64_t nextSerial = 1;
    bool bodiesSorted = true;

    std::vector<TriggerPair> triggerPairs, triggerScratch;
    std::vector<ContactPair> contactPairs, contactScratch;
    std::vector<PendingEvent> pending, dispatching;
    std::vector<Component*> receiverScratch;
    std::vector<Collider*> recoverScratch;
    std::vector<const btCollisionObject*> candidates;
    /// The broad phase's finds of waking, apart from a query's.
    std::vector<const btCollisionObject*> wakeScratch;
    /// Every listed trigger's bounds, for finding those near bounds that changed.
    btDbvt triggerTree;
    /// Records of triggers gone, kept with their lists' room for the next: walkers come and go all the time.
    std::vector<std::unique_ptr<TriggerWatch>> spareTriggerWatches;
    float lastStep = 0.02f;
    double lastStepTime = 0;
    /// Wall seconds spent stepping and querying the library, for measuring; calls that nest count once.
    double librarySeconds = 0;
    int libraryDepth = 0;

    std::vector<Collider*> pendingColliders;
    std::vector<RigidBody*> pendingBodies;

    void Enqueue(Collider& c);
    void Enqueue(RigidBody& rb);
    void AddPending();
    ColliderSlot* AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    BodySlot* AddBody(RigidBody& rb);
    void RemoveBody(RigidBody& rb);
    void AttachColliders(BodySlot& body);
    /// Gives a collider a new shape, in the world or in its body.
    void Reshape(ColliderSlot& s, const ShapeDesc& desc);
    void Sync();
    void MarkShapeDirty(BodySlot& b);
    void RebuildDirtyBodies();
    void Watch(Transform& t, BodySlot* body, ColliderSlot* collider);
    void Unwatch(Transform& t, BodySlot* body, ColliderSlot* collider);
    void IndexBodies();
    /// Records the collider's transform as read.
    void Seen(ColliderSlot& s);
    void RebuildBody(BodySlot& b);
    void ApplyBodySettings(BodySlot& b);
    void AddToWorld(ColliderSlot& s);
    void RemoveFromWorld(ColliderSlot& s);
    void WakeAround(const btCollisionObject& object);
    /// Brings every trigger's candidates up to date with the broad phase.
    void FindTriggerCandidates();
    std::unique_ptr<TriggerWatch> TakeTriggerWatch();
    void ForgetTrigger(ColliderSlot& s);
    void SortBodies();
    BodySlot* FindBodyFor(const Collider& c);
    ColliderSlot* ColliderOf(const btCollisionObject* object, int childIndex) const;
};

ColliderSlot* SlotOf(const Collider& c);
BodySlot* SlotOf(const RigidBody& rb);

/// Whether the convex probe at `pose`, whose bounds are lo..hi, overlaps the collider as it stands in the simulation.
bool OverlapsCollider(const btConvexShape& probe, const btTransform& pose, const btVector3& lo, const btVector3& hi,
                      const ColliderSlot& s);

}  // namespace eng

namespace eng {

/// A shape that a query moves or places.
struct Physics::Probe {
    const btConvexShape* shape = nullptr;
    btTransform pose;
    bool isRay = false;
};

/// Which colliders a query sees.
struct Physics::Filter {
    uint32_t mask = kDefaultQueryMask;
    bool triggers = false;
    const ColliderSlot* ignore = nullptr;
};

}  // namespace eng
