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
    uint64_t serial = 0;  ///< Unique for the world's life: a slot made later at the same address differs.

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
    btDbvtBroadphase broadphase;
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
    std::vector<Collider*> overlapScratch, recoverScratch;
    std::vector<const btCollisionObject*> candidates;
    /// The broad phase's finds of the trigger pass and of waking, apart from a query's, and kept between steps:
    /// the trigger pass runs a query for every trigger each step.
    std::vector<const btCollisionObject*> triggerCandidates, wakeScratch;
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
    void SortBodies();
    BodySlot* FindBodyFor(const Collider& c);
    ColliderSlot* ColliderOf(const btCollisionObject* object, int childIndex) const;
};

ColliderSlot* SlotOf(const Collider& c);
BodySlot* SlotOf(const RigidBody& rb);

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
