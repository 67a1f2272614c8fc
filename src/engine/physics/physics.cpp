/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies. Components wait in
 * pending lists until Sync turns them into slots: a collider with a rigid body above it becomes a
 * child of that body's compound shape, while one without gets a pooled collision object of its
 * own. Changes to a body's set of colliders mark it dirty, and Sync rebuilds dirty bodies before
 * it reads the transforms that moved. Slots are pointed to by Bullet user pointers, pair lists and
 * per-transform watch lists, so removal has to clear those before a slot is freed. The layer
 * matrix and each body's own exclusions decide which pairs the broadphase keeps.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/character_capsule.h"
#include "engine/physics/joint.h"
#include "engine/physics/narrowphase.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;

// Builds the Bullet shape from the slot's description and its current scale, so callers store both
// first. Each call takes a new stamp, starting at 1, which tells a rebuilt shape from the one
// before it.
std::unique_ptr<btCollisionShape> MakeShape(ColliderSlot& s) {
    static uint64_t stamps = 0;
    s.shapeStamp = ++stamps;
    const ShapeDesc& d = s.desc;
    // Box, sphere and capsule sizes must stay positive under a mirroring scale. Convex and mesh
    // points use the signed scale below, so they do get mirrored.
    Vec3 k = glm::abs(s.scale);
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents * k));
            MakeExact(*box);
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            return std::make_unique<btSphereShape>(d.radius * std::max({k.x, k.y, k.z}));
        case ShapeDesc::Kind::Capsule: {
            int a = std::clamp(d.axis, 0, 2);
            // The two axes across the capsule set the radius and the axis along it sets the
            // height. With axis 1, radius 0.5, height 2 and scale (1, 3, 2), the radius is 1, the
            // height 6 and the cylinder 4. A height below the diameter is raised to it, which
            // leaves a cylinder of 0, a sphere.
            float radius = d.radius * std::max(k[(a + 1) % 3], k[(a + 2) % 3]);
            float height = std::max(2 * radius, d.height * k[a]);
            float cylinder = height - 2 * radius;
            if (a == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (a == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ShapeDesc::Kind::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update on each point; the single recalcLocalAabb
            // after the loop does it once.
            for (Vec3 p : *d.points)
                hull->addPoint(ToBt(p * s.scale), false);
            hull->recalcLocalAabb();
            MakeExact(*hull);
            return hull;
        }
        case ShapeDesc::Kind::Mesh: {
            // Bullet's vertex array keeps pointers to these vectors and copies nothing, so they
            // live in the slot and must not be resized while the mesh shape is in use.
            s.meshVertices.clear();
            for (Vec3 p : *d.points)
                s.meshVertices.push_back(ToBt(p * s.scale));
            s.meshIndices = *d.indices;
            s.meshData = std::make_unique<btTriangleIndexVertexArray>(
                int(s.meshIndices.size() / 3), s.meshIndices.data(), int(3 * sizeof(int)), int(s.meshVertices.size()),
                reinterpret_cast<btScalar*>(s.meshVertices.data()), int(sizeof(btVector3)));
            return std::make_unique<btBvhTriangleMeshShape>(s.meshData.get(), true);
        }
    }
    return nullptr;
}

// Counts the ancestors: a root has depth 0, its child 1.
int Depth(const Transform& t) {
    int depth = 0;
    for (Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

}  // namespace

// Slots

int ColliderSlot::layer() const {
    return collider->object().layer();
}

// The collider's centre is scaled, then rotated, then moved to the object's position, so the
// offset follows the object even where the shape's own rotation does not.
btTransform ColliderSlot::ShapePose() const {
    Vec3 at = transform->position() + transform->rotation() * (desc.center * scale);
    // The character capsule stays upright whatever its object's rotation.
    return ToBt(at, capsuleMover ? Identity() : transform->rotation());
}

// For a collider in a body this needs `child`, which RebuildBody assigns. It goes through the
// compound even when the body collides with the bare child shape, since the compound is kept
// either way.
btTransform ColliderSlot::WorldPose() const {
    if (object) return object->getWorldTransform();
    return body->body->getWorldTransform() * body->compound->getChildTransform(child);
}

const btCollisionObject* ColliderSlot::CollisionObject() const {
    return object ? object : static_cast<const btCollisionObject*>(body->body.get());
}

ColliderSlot* SlotOf(const Collider& c) {
    return c.slot_;
}
BodySlot* SlotOf(const RigidBody& rb) {
    return rb.slot_;
}

namespace {

/// Read from the object each time, so that a layer changed at run time counts for pairs found from then on.
int LayerOf(const btCollisionObject& o) {
    // The user index says which slot type the user pointer holds, so it has to be checked before
    // the cast. Objects with neither kind count as layer 0.
    if (o.getUserIndex() == int(SlotKind::Collider))
        return static_cast<const ColliderSlot*>(o.getUserPointer())->layer();
    if (o.getUserIndex() == int(SlotKind::Body))
        return static_cast<const BodySlot*>(o.getUserPointer())->rb->object().layer();
    return 0;
}

/// The layers a body keeps out of on its own; colliders without a body keep to the matrix.
uint32_t ExcludedBy(const btCollisionObject& o) {
    if (o.getUserIndex() == int(SlotKind::Body))
        return static_cast<const BodySlot*>(o.getUserPointer())->rb->excludeLayers;
    return 0;
}

}  // namespace

// Decides whether the broadphase keeps a pair. It turns away pairs in which neither side can be
// pushed, anything without contact response (triggers), layers that either body excludes, and
// layers switched off in the matrix.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* a = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    const int la = LayerOf(*a), lb = LayerOf(*b);
    // Each side's exclusions are tested against the other's layer. A body excluding layer 5 has
    // bit 5 set, so shifting its mask right by 5 puts a 1 in the lowest bit and the pair is
    // refused.
    if (((ExcludedBy(*a) >> lb) | (ExcludedBy(*b) >> la)) & 1u) return false;
    // One row is enough because SetLayerCollision writes both directions.
    return (matrix[la] >> lb) & 1u;
}

// The world

btCollisionObject* ObjectPool::Take() {
    if (free_.empty()) {
        chunks_.push_back(std::make_unique<btCollisionObject[]>(kChunk));
        // Filled from the back so that pop_back hands out the chunk's first element first. Chunks
        // are separate arrays, so objects stay where they are when the pool grows.
        for (int i = kChunk - 1; i >= 0; --i)
            free_.push_back(&chunks_.back()[i]);
    }
    btCollisionObject* o = free_.back();
    free_.pop_back();
    return o;
}

// The object must already be out of the world. Destroying it and constructing it anew in place
// clears its flags, shape and user pointer, so the next Take gets a default object.
void ObjectPool::Give(btCollisionObject* object) {
    object->~btCollisionObject();
    new (object) btCollisionObject();
    free_.push_back(object);
}

PhysicsWorld::PhysicsWorld() {
    world.setGravity(btVector3(0, -kGravity, 0));
    // Bullet then refreshes the bounds of active objects only, which is why code that moves a
    // resting object calls updateSingleAabb itself.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 20;
    for (auto& row : layerMatrix)
        row = ~0u;
    filter.matrix = layerMatrix;
    broadphase.changed.reserve(4096);
    world.getPairCache()->setOverlapFilterCallback(&filter);
}

// Joints go first because they refer to bodies. Bodies and collision objects then leave the Bullet
// world before the slots and pool that own them are destroyed.
PhysicsWorld::~PhysicsWorld() {
    joints.clear();
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& s : colliders)
        if (s->object) world.removeCollisionObject(s->object);
}

// Finds the nearest rigid body on the collider's object or above it. Triggers, meshes and
// character capsules never join a body. The search ends at the first RigidBody even if that one
// has no slot yet; the result is then null, and AttachColliders claims the collider once the body
// is added.
BodySlot* PhysicsWorld::FindBodyFor(const Collider& c) {
    if (c.isTrigger || c.Shape().kind == ShapeDesc::Kind::Mesh || dynamic_cast<const CharacterCapsule*>(&c))
        return nullptr;
    for (const Object* o = &c.object(); o; o = o->parent()) {
        if (RigidBody* rb = o->Get<RigidBody>()) return rb->slot_;
    }
    return nullptr;
}

void PhysicsWorld::AddToWorld(ColliderSlot& s) {
    s.object = objects.Take();
    s.object->setCollisionShape(s.shape.get());
    s.object->setWorldTransform(s.ShapePose());
    s.object->setUserPointer(&s);
    s.object->setUserIndex(int(SlotKind::Collider));
    s.object->setFriction(s.collider->friction);
    s.object->setRestitution(s.collider->bounciness);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.capsuleMover) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    // Unmoving things keep their bounds until moved; the step then skips them.
    s.object->setActivationState(s.capsuleMover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The group and mask don't settle pairs here: with an overlap callback installed, Bullet asks
    // PairFilter instead.
    world.addCollisionObject(s.object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    WakeAround(*s.object);
}

void PhysicsWorld::RemoveFromWorld(ColliderSlot& s) {
    // Colliders inside a body have no object, so callers may call this without checking.
    if (!s.object) return;
    // Has to come before the removal, as WakeAround needs the broadphase handle. Without it,
    // bodies asleep on this collider would stay hanging in place.
    WakeAround(*s.object);
    world.removeCollisionObject(s.object);
    objects.Give(s.object);
    s.object = nullptr;
}

namespace {

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

// Activates the dynamic bodies whose bounds come within 0.05 of the object's. The margin catches
// bodies that rest against it with a small gap. An object that isn't in the broadphase wakes
// nothing.
void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    auto& found = wakeScratch;
    found.clear();
    AabbCollector collect;
    collect.out = &found;
    broadphase.aabbTest(lo - pad, hi + pad, collect);
    for (const btCollisionObject* o : found)
        if (o->getUserIndex() == int(SlotKind::Body) && !o->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(o)->activate(true);
}

// Creates the slot, registers it for transform changes and then either hands it to a body or puts
// it in the world. A collider given to a body collides only after the next rebuild of dirty
// bodies.
ColliderSlot* PhysicsWorld::AddCollider(Collider& c) {
    auto slot = std::make_unique<ColliderSlot>();
    ColliderSlot& s = *slot;
    s.collider = &c;
    s.transform = &c.transform();
    s.order = c.InstanceId();
    s.desc = c.Shape();
    s.scale = s.transform->lossyScale();
    s.capsuleMover = dynamic_cast<CharacterCapsule*>(&c) != nullptr;
    s.serial = nextSerial++;
    s.shape = MakeShape(s);
    // Nothing refers to the slot yet, so it can simply be dropped here, and the collider keeps its
    // null slot.
    if (!s.shape) return nullptr;
    c.slot_ = &s;
    s.watch = int(watches.size());
    watches.push_back({s.transform, s.transform->version(), &s});
    Watch(*s.transform, nullptr, &s);
    if (c.isTrigger && s.shape->isConvex()) {
        s.triggerWatch = TakeTriggerWatch();
        triggers.push_back(&s);
    }
    s.index = int(colliders.size());
    colliders.push_back(std::move(slot));
    if (s.capsuleMover) capsules.push_back(static_cast<CharacterCapsule*>(&c));
    if (BodySlot* b = FindBodyFor(c)) {
        s.body = b;
        b->colliders.push_back(&s);
        MarkShapeDirty(*b);
    } else {
        AddToWorld(s);
    }
    return &s;
}

void PhysicsWorld::Enqueue(Collider& c) {
    // Colliders that have a slot or are already waiting are ignored, so enqueuing twice does no
    // harm.
    if (!c.slot_ && std::find(pendingColliders.begin(), pendingColliders.end(), &c) == pendingColliders.end())
        pendingColliders.push_back(&c);
}

void PhysicsWorld::Enqueue(RigidBody& rb) {
    if (!rb.slot_ && std::find(pendingBodies.begin(), pendingBodies.end(), &rb) == pendingBodies.end())
        pendingBodies.push_back(&rb);
}

void PhysicsWorld::AddPending() {
    if (pendingBodies.empty() && pendingColliders.empty()) return;
    std::vector<RigidBody*> bodiesNow;
    // The lists are emptied before any work starts, so whatever is enqueued meanwhile waits for
    // the next call and can't upset the loops below.
    bodiesNow.swap(pendingBodies);
    std::vector<Collider*> collidersNow;
    collidersNow.swap(pendingColliders);
    // Bodies first, so that their colliders go straight into their compounds.
    for (RigidBody* rb : bodiesNow)
        AddBody(*rb);
    for (Collider* c : collidersNow) {
        // A collider that fails the check is dropped, not kept for another try.
        if (!c->CheckShape()) continue;
        if (c->isTrigger && c->Shape().kind == ShapeDesc::Kind::Mesh)
            log::Warning("[Physics] {}: a mesh has no inside, so as a trigger it raises no events", c->object().Path());
        AddCollider(*c);
    }
    // An impossible count makes Sync go past its early exit and read the transforms.
    seenChangeCount = ~0ull;
}

// Removes each reference to the slot before freeing it at the very end, because the slot owns the
// shape that Bullet would otherwise still point to.
void PhysicsWorld::RemoveCollider(Collider& c) {
    std::erase(pendingColliders, &c);
    ColliderSlot* s = c.slot_;
    if (!s) return;
    auto involves = [s](auto& p) { return p.a == s || p.b == s; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
    std::erase_if(pending, involves);
    if (s->body) {
        std::erase(s->body->colliders, s);
        RebuildBody(*s->body);  // Before the shape goes.
    }
    RemoveFromWorld(*s);
    if (s->capsuleMover) std::erase(capsules, static_cast<CharacterCapsule*>(&c));
    ForgetTrigger(*s);
    // Swaps the last watch into the hole and tells its slot the new index. If this slot is itself
    // the last, the entry is written onto itself and then popped.
    watches[s->watch] = watches.back();
    watches[s->watch].slot->watch = s->watch;
    watches.pop_back();
    Unwatch(*s->transform, nullptr, s);
    c.slot_ = nullptr;
    int at = s->index;
    // Same trick for the slot list: removing index 1 of 4 moves the slot at 3 to 1. The list is
    // therefore not in creation order, which `order` records instead. pop_back destroys the slot.
    std::swap(colliders[at], colliders.back());
    colliders[at]->index = at;
    colliders.pop_back();
}

// The body starts with an empty compound and outside the Bullet world. AttachColliders marks it
// dirty, and the rebuild gives it its shape and adds it.
BodySlot* PhysicsWorld::AddBody(RigidBody& rb) {
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.rb = &rb;
    b.transform = &rb.transform();
    b.order = rb.InstanceId();
    b.depth = Depth(*b.transform);
    b.version = b.transform->version();
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(int(SlotKind::Body));
    b.body->setDamping(0, 0);
    rb.slot_ = &b;
    b.index = int(bodies.size());
    bodies.push_back(std::move(slot));
    bodiesSorted = false;
    Watch(*b.transform, &b, nullptr);
    AttachColliders(b);
    return &b;
}

// Claims the registered colliders below this body for which it is the nearest rigid body. These
// may have stood alone as static objects or belonged to a body further up.
void PhysicsWorld::AttachColliders(BodySlot& b) {
    std::vector<Collider*> found;
    b.rb->object().GetAllInChildren(found);
    for (Collider* c : found) {
        ColliderSlot* s = c->slot_;
        if (!s || s->body == &b || FindBodyFor(*c) != &b) continue;
        if (s->body) {
            std::erase(s->body->colliders, s);
            // The former owner's compound still holds this shape, so it needs a rebuild too.
            MarkShapeDirty(*s->body);
        }
        RemoveFromWorld(*s);
        s->body = &b;
        b.colliders.push_back(s);
    }
    // A fixed order matters because the first collider supplies the body's friction and
    // bounciness.
    std::sort(b.colliders.begin(), b.colliders.end(), [](auto* x, auto* y) { return x->order < y->order; });
    MarkShapeDirty(b);
}

void PhysicsWorld::RemoveBody(RigidBody& rb) {
    std::erase(pendingBodies, &rb);
    BodySlot* b = rb.slot_;
    if (!b) return;
    for (auto& j : joints)
        if (j->a == b || j->b == b) j->Destroy(*this);
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->inWorld = false;
    // Cleared before the colliders look for a new owner, so FindBodyFor can't return the slot that
    // is about to be freed. Each orphan joins a body further up or becomes an object of its own.
    rb.slot_ = nullptr;
    std::vector<ColliderSlot*> orphans = std::move(b->colliders);
    for (ColliderSlot* s : orphans) {
        std::erase_if(contactPairs, [s](auto& p) { return p.a == s || p.b == s; });
        std::erase_if(pending, [s](auto& p) { return p.a == s || p.b == s; });
        s->body = nullptr;
        if (BodySlot* other = FindBodyFor(*s->collider)) {
            s->body = other;
            other->colliders.push_back(s);
            MarkShapeDirty(*other);
        } else {
            AddToWorld(*s);
        }
    }
    std::erase(dirtyBodies, b);
    Unwatch(*b->transform, b, nullptr);
    // Frees the slot. Erasing keeps the remaining order, so the list stays sorted and only the
    // indices need renewing.
    std::erase_if(bodies, [b](auto& p) { return p.get() == b; });
    IndexBodies();
}

// Gives each watched transform one entry heading two linked lists, of bodies and of colliders. The
// transform stores the entry's index, which lets Sync get from a moved transform to its slots
// without a search. Freed entries are reused.
void PhysicsWorld::Watch(Transform& t, BodySlot* body, ColliderSlot* collider) {
    scene = &t.object().world();
    if (t.watchIndex() < 0) {
        int i = int(watched.size());
        if (freeWatched.empty()) {
            watched.emplace_back();
        } else {
            i = freeWatched.back();
            freeWatched.pop_back();
        }
        watched[size_t(i)] = {&t, nullptr, nullptr};
        t.SetWatchIndex(i);
    }
    Watched& w = watched[size_t(t.watchIndex())];
    if (body) {
        body->nextOnTransform = w.bodies;
        w.bodies = body;
    }
    if (collider) {
        collider->nextOnTransform = w.colliders;
        w.colliders = collider;
    }
}

namespace {

template <class Slot>
void Unlink(Slot*& first, Slot* slot) {
    // Walks the links themselves and not the slots, so removing the first slot needs no special
    // case. A slot that isn't in the list changes nothing.
    for (Slot** at = &first; *at; at = &(*at)->nextOnTransform)
        if (*at == slot) {
            *at = slot->nextOnTransform;
            slot->nextOnTransform = nullptr;
            return;
        }
}

}  // namespace

void PhysicsWorld::Unwatch(Transform& t, BodySlot* body, ColliderSlot* collider) {
    if (t.watchIndex() < 0) return;
    Watched& w = watched[size_t(t.watchIndex())];
    if (body) Unlink(w.bodies, body);
    if (collider) Unlink(w.colliders, collider);
    // The entry is given back only when neither list has a slot left; another component may still
    // be watching the same transform.
    if (w.bodies || w.colliders) return;
    w.transform = nullptr;
    freeWatched.push_back(t.watchIndex());
    t.SetWatchIndex(-1);
}

void PhysicsWorld::IndexBodies() {
    for (size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->index = int(i);
}

void PhysicsWorld::MarkShapeDirty(BodySlot& b) {
    // The flag keeps a body from being queued twice between rebuilds.
    if (!b.shapeDirty) dirtyBodies.push_back(&b);
    b.shapeDirty = true;
}

void PhysicsWorld::RebuildDirtyBodies() {
    if (dirtyBodies.empty()) return;
    // In the order of the list of bodies, as ever: the solver's own lists follow the order bodies join it in.
    std::sort(dirtyBodies.begin(), dirtyBodies.end(), [](auto* x, auto* y) { return x->index < y->index; });
    // RebuildBody can also be called directly and clears the flag while the body is still queued;
    // such a body is skipped.
    for (BodySlot* b : dirtyBodies)
        if (b->shapeDirty) RebuildBody(*b);
    dirtyBodies.clear();
}

void PhysicsWorld::Reshape(ColliderSlot& s, const ShapeDesc& desc) {
    s.desc = desc;
    if (s.body) {
        s.shape = MakeShape(s);
        RebuildBody(*s.body);  // The old compound points at the old shape.
        return;
    }
    // The object leaves the world before MakeShape replaces the shape and, for a mesh, the vertex
    // data beneath it.
    RemoveFromWorld(s);
    s.shape = MakeShape(s);
    AddToWorld(s);
}

void PhysicsWorld::SortBodies() {
    if (bodiesSorted) return;
    for (auto& b : bodies)
        b->depth = Depth(*b->transform);
    // Parents come before their children, and bodies of equal depth go by creation order.
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](auto& x, auto& y) { return x->depth != y->depth ? x->depth < y->depth : x->order < y->order; });
    IndexBodies();
    bodiesSorted = true;
}

// Builds the compound from the current colliders and puts the body back into the world. Bullet
// takes a body's origin as its centre of mass, so children are first placed in object space and
// then re-expressed in the principal frame. `principal` maps between the two: body pose = object
// pose * principal.
void PhysicsWorld::RebuildBody(BodySlot& b) {
    b.shapeDirty = false;
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    btTransform objectPose = ToBt(b.transform->position(), b.transform->rotation());
    btTransform toObject = objectPose.inverse();
    btCompoundShape placed;
    std::vector<btScalar> masses;
    for (ColliderSlot* s : b.colliders) {
        placed.addChildShape(toObject * s->ShapePose(), s->shape.get());
        Seen(*s);
    }
    int n = placed.getNumChildShapes();
    float mass = std::max(1e-4f, b.rb->mass);
    // The mass is shared equally among the shapes whatever their size: 6 over three shapes is 2
    // each. A body without shapes avoids dividing by zero.
    masses.assign(n, mass / std::max(1, n));
    btVector3 inertia(mass, mass, mass);
    b.principal.setIdentity();
    if (n > 0) placed.calculatePrincipalAxisTransform(masses.data(), b.principal, inertia);
    auto compound = std::make_unique<btCompoundShape>();
    btTransform fromPrincipal = b.principal.inverse();
    for (int i = 0; i < n; ++i) {
        compound->addChildShape(fromPrincipal * placed.getChildTransform(i), placed.getChildShape(i));
        b.colliders[i]->child = i;
    }
    // Swept collision works on a lone convex shape only, not on a compound.
    b.direct = n == 1 && compound->getChildTransform(0).getOrigin().length2() < 1e-12f &&
               compound->getChildTransform(0).getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f &&
               compound->getChildShape(0)->isConvex();
    // The body gets its new shape before the old compound is freed on the next line.
    b.body->setCollisionShape(b.direct ? compound->getChildShape(0) : compound.get());
    b.compound = std::move(compound);
    // Inertia grows linearly with mass, so keeping it per unit lets ApplyBodySettings change the
    // mass without a rebuild.
    b.unitInertia = inertia / mass;
    b.body->setWorldTransform(objectPose * b.principal);
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // Both poses are set alike, so nothing blends from where the body was before.
    b.current = b.previous = objectPose;
    if (!b.colliders.empty()) {
        b.body->setFriction(b.colliders[0]->collider->friction);
        b.body->setRestitution(b.colliders[0]->collider->bounciness);
    }
    b.mass = -1;  // Applies the settings again.
    ApplyBodySettings(b);
    // A body without colliders stays out of the world until it gets one.
    if (n > 0) {
        world.addRigidBody(b.body.get());
        b.inWorld = true;
    }
    b.body->activate(true);
    for (auto& j : joints)
        if (j->a == &b || j->b == &b) j->Destroy(*this);
}

// Compares the component's settings with the values last applied and passes on only the
// differences, so it costs little to call when nothing changed.
void PhysicsWorld::ApplyBodySettings(BodySlot& b) {
    RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (b.mass != rb.mass || b.kinematic != rb.isKinematic) {
        bool wasIn = b.inWorld;
        // Bullet sorts a body as static or dynamic when it is added, so mass and kinematic changes
        // are made while it is outside.
        if (wasIn) world.removeRigidBody(&body);
        // Bullet reads a mass of zero as immovable, so a dynamic body gets at least 0.0001.
        float mass = std::max(1e-4f, rb.mass);
        if (rb.isKinematic) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(mass, b.unitInertia * mass);
            body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        // The raw value is stored, not the raised one; otherwise a mass below the minimum would
        // look changed on every call.
        b.mass = rb.mass;
        b.kinematic = rb.isKinematic;
        if (wasIn) world.addRigidBody(&body);
        body.activate(true);
        // Storing the opposite value makes the next block run and set the gravity again.
        b.gravity = !rb.useGravity;  // Adding to the world resets the body's gravity.
    }
    if (b.gravity != rb.useGravity) {
        b.gravity = rb.useGravity;
        body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
        body.activate(true);
    }
    if (b.frozen != rb.freezeRotation) {
        b.frozen = rb.freezeRotation;
        body.setAngularFactor(rb.freezeRotation ? 0 : 1);
        if (rb.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (b.ccd != rb.continuous) {
        b.ccd = rb.continuous;
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        // Half the thinnest side of the bounds, at least 0.01. Bounds of 1 x 0.2 x 2 give 0.1, so
        // sweeping starts at a motion of 0.05 per step with a sphere of radius 0.08. A threshold
        // of 0 turns sweeping off.
        float smallest = std::max(0.01f, float(std::min({size.x(), size.y(), size.z()})) * 0.5f);
        body.setCcdMotionThreshold(rb.continuous ? smallest * 0.5f : 0);
        body.setCcdSweptSphereRadius(rb.continuous ? smallest * 0.8f : 0);
    }
}

// Maps a Bullet hit back to its collider. Child indices match positions in `colliders`. A body
// using its lone shape directly has no child index, so values out of range fall back to the first
// collider.
ColliderSlot* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == int(SlotKind::Collider)) return static_cast<ColliderSlot*>(object->getUserPointer());
    auto* b = static_cast<BodySlot*>(object->getUserPointer());
    if (b->colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= int(b->colliders.size())) childIndex = 0;
    return b->colliders[childIndex];
}

void PhysicsWorld::Seen(ColliderSlot& s) {
    watches[s.watch].version = s.transform->version();
}

// Brings the Bullet world up to date with the scene: pending components, capsule shapes, dirty
// bodies, then moved transforms. The first three come before the early exit because they can need
// work when no transform has changed.
void PhysicsWorld::Sync() {
    AddPending();
    for (CharacterCapsule* c : capsules)
        c->RefreshShape();
    RebuildDirtyBodies();
    uint64_t changes = Transform::ChangeCount();
    if (changes == seenChangeCount) return;
    SortBodies();
    // Only the transforms that moved since the last look are read, in the order of the lists they are in, as a walk
    // over every body and collider would meet them.
    movedBodies.clear();
    movedWatches.clear();
    if (scene) scene->TakeMovedTransforms(movedScratch);
    for (Transform* t : movedScratch) {
        if (!t || t->watchIndex() < 0) continue;
        const Watched& w = watched[size_t(t->watchIndex())];
        // The lists hold everything on this transform; the version check leaves out slots that
        // have already taken in this change.
        for (BodySlot* b = w.bodies; b; b = b->nextOnTransform)
            if (b->version != t->version()) movedBodies.push_back(b);
        for (ColliderSlot* s = w.colliders; s; s = s->nextOnTransform)
            if (watches[s->watch].version != t->version()) movedWatches.push_back(s->watch);
    }
    std::sort(movedBodies.begin(), movedBodies.end(), [](auto* x, auto* y) { return x->index < y->index; });
    for (BodySlot* b : movedBodies) {
        b->version = b->transform->version();
        btTransform pose = ToBt(b->transform->position(), b->transform->rotation());
        // A moved transform teleports the body. The interpolation pose and both stored poses
        // follow, so it isn't drawn sliding over from the old place.
        b->body->setWorldTransform(pose * b->principal);
        b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
        b->current = b->previous = pose;
        if (b->inWorld) world.updateSingleAabb(b->body.get());
        b->body->activate(true);
    }
    std::sort(movedWatches.begin(), movedWatches.end());
    for (int i : movedWatches) {
        // A body rebuilt for an earlier collider's new scale has read its others too.
        uint64_t v = watches[i].transform->version();
        if (v == watches[i].version) continue;
        watches[i].version = v;
        ColliderSlot& s = *watches[i].slot;
        Vec3 scale = s.transform->lossyScale();
        // Scale is baked into the shape, so a new scale needs a new shape, while a mere move only
        // needs a new pose.
        if (scale != s.scale) {
            s.scale = scale;
            if (s.body) {
                s.shape = MakeShape(s);
                RebuildBody(*s.body);
                continue;
            }
            RemoveFromWorld(s);
            s.shape = MakeShape(s);
            AddToWorld(s);
            continue;
        }
        if (s.object) {
            s.object->setWorldTransform(s.ShapePose());
            world.updateSingleAabb(s.object);
            // Triggers push nothing, so moving one wakes nobody.
            if (!s.trigger()) WakeAround(*s.object);
        } else if (s.body && !s.body->shapeDirty) {
            // The child's place is worked out from the scene poses of both object and body. When
            // the whole body moved, the two changes cancel; when only the collider moved, its
            // offset within the compound changes. Dirty bodies are left to their rebuild.
            btTransform bodyPose =
                ToBt(s.body->transform->position(), s.body->transform->rotation()) * s.body->principal;
            s.body->compound->updateChildTransform(s.child, bodyPose.inverse() * s.ShapePose());
            if (s.body->inWorld) world.updateSingleAabb(s.body->body.get());
        }
    }
    seenChangeCount = Transform::ChangeCount();
}

// The module

LibraryClock::LibraryClock(PhysicsWorld& world) : world_(world) {
    // Clocks may nest, for instance one scope calling another that is timed too. Only the
    // outermost starts and adds time, so no interval is counted twice.
    if (world_.libraryDepth++ == 0) start_ = std::chrono::steady_clock::now();
}

LibraryClock::~LibraryClock() {
    if (--world_.libraryDepth == 0)
        world_.librarySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

Physics::Physics() : impl_(std::make_unique<PhysicsWorld>()) {}

double Physics::librarySeconds() const {
    return impl_->librarySeconds;
}
// Defined here because the header only declares PhysicsWorld, and unique_ptr needs the full type
// to delete it.
Physics::~Physics() = default;

Vec3 Physics::gravity() const {
    return ToVec(impl_->world.getGravity());
}

void Physics::SetGravity(Vec3 g) {
    if (!IsFinite(g)) {
        log::Error("[Physics] refused a non-finite gravity");
        return;
    }
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies) {
        // Bullet's own setGravity passes over sleeping bodies, so each body that uses gravity is
        // set here and then woken.
        if (b->gravity) b->body->setGravity(ToBt(g));
        b->body->activate(true);
    }
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        log::Error("[Physics] no layer pair ({}, {})", a, b);
        return;
    }
    // Sets or clears the bit in one direction. It is called both ways to keep the matrix
    // symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5.
    auto set = [&](int x, int y) {
        if (collide)
            impl_->layerMatrix[x] |= 1u << y;
        else
            impl_->layerMatrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Pairs already found are dropped so that the filter sees them again.
    for (auto& s : impl_->colliders)
        if (s->object) impl_->world.refreshBroadphaseProxy(s->object);
    for (auto& body : impl_->bodies)
        if (body->inWorld) impl_->world.refreshBroadphaseProxy(body->body.get());
}

bool Physics::LayerCollision(int a, int b) const {
    // The range check also keeps the shift below 32 bits; an unknown layer collides with nothing.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (impl_->layerMatrix[a] >> b) & 1u;
}

uint32_t Physics::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? impl_->layerMatrix[layer] : 0;
}

void Physics::SyncTransforms() {
    impl_->Sync();
}

}  // namespace eng
