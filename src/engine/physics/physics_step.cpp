// The step: settings and moves read in, the solver, poses written back, then who touches whom.

#include <algorithm>

#include "engine/physics/joint.h"
#include "engine/physics/narrowphase.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

// Velocity of a world point on the body, taken from the velocities StepPhysics stored before the
// solver ran, so a contact reports how fast the two met and not what the solver left over. A null
// body counts as standing still.
btVector3 PointVelocity(const BodySlot* b, const btVector3& point) {
    if (!b) return {0, 0, 0};
    return b->linearBefore + b->angularBefore.cross(point - b->body->getCenterOfMassPosition());
}

// Turns a move target into the velocity that covers it in one step, so that bodies in the way are
// pushed at the right speed: 0.1 m in a step of 0.02 s gives 5 m/s. The target is used up here.
void MoveKinematic(BodySlot& b, float dt) {
    if (!b.hasMoveTarget) return;
    b.hasMoveTarget = false;
    btTransform from = b.body->getWorldTransform();
    // The target is a pose of the object; principal takes it into the frame the body itself is
    // held in.
    btTransform to = ToBt(b.movePosition, b.moveRotation) * b.principal;
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, dt, linear, angular);
    b.body->setLinearVelocity(linear);
    b.body->setAngularVelocity(angular);
    // For a kinematic body Bullet derives the velocity again, from this pose to the world pose.
    // Left at another pose, it would replace the velocity set above with a wrong one.
    b.body->setInterpolationWorldTransform(from);
    b.body->setWorldTransform(to);
    b.transform->SetPose(b.movePosition, b.moveRotation);
    b.version = b.transform->version();
    // The pose drawing starts from should the body turn dynamic: left behind, the first frames after the switch
    // would draw it, and move its wheels and everything on it, back where it was last teleported to.
    b.current = ToBt(b.movePosition, b.moveRotation);
}

// Dividing, rather than subtracting a share, means that no drag or step length can turn the motion
// round. With drag 2 and dt 0.02, 10 m/s becomes 10 / 1.04, about 9.6. Negative drag counts as
// none.
void Damp(BodySlot& b, float dt) {
    btRigidBody& body = *b.body;
    if (!body.isActive()) return;
    body.setLinearVelocity(body.getLinearVelocity() / (1 + std::max(0.0f, b.rb->drag) * dt));
    body.setAngularVelocity(body.getAngularVelocity() / (1 + std::max(0.0f, b.rb->angularDrag) * dt));
}

}  // namespace

// The world holds a plain pointer to the constraint, so it is removed there before it is freed. A
// second call does nothing.
void JointSlot::Destroy(PhysicsWorld& w) {
    if (!constraint) return;
    w.world.removeConstraint(constraint.get());
    constraint.reset();
}

// The order matters: joints connect after bodies are rebuilt and given their settings, and wheels
// run before damping, so a velocity they change is still damped and recorded for this step.
void Physics::StepPhysics(World& world, float dt) {
    PhysicsWorld& w = *impl_;
    w.Sync();
    for (auto& b : w.bodies) {
        if (b->shapeDirty) w.RebuildBody(*b);
        w.ApplyBodySettings(*b);
    }
    for (auto& j : w.joints)
        j->joint->Connect(w, *j);
    for (RaycastWheel* wheel : w.wheels)
        wheel->Simulate(*this, dt);
    for (auto& b : w.bodies) {
        if (b->kinematic) {
            // A move target lasts one step. Without this, a body given no new target would keep
            // the velocity of its last move and go on pushing what touches it.
            b->body->setLinearVelocity(btVector3(0, 0, 0));
            b->body->setAngularVelocity(btVector3(0, 0, 0));
            MoveKinematic(*b, dt);
        } else {
            Damp(*b, dt);
        }
        // Read after damping and moves but before the solver, for PointVelocity to use once the
        // contacts are known.
        b->linearBefore = b->body->getLinearVelocity();
        b->angularBefore = b->body->getAngularVelocity();
        // WriteBack then stores the new pose of a simulated body in current, which leaves Draw the
        // two ends to blend between.
        b->previous = b->current;
    }
    {
        LibraryClock clock(w);
        // With zero substeps Bullet takes exactly one step of dt and neither saves up time nor
        // interpolates by itself.
        w.world.stepSimulation(dt, 0, dt);
    }
    w.lastStep = dt;
    w.lastStepTime = world.time().fixedTime;
    // Poses are written first because FindTriggers syncs again before it measures. Triggers are
    // queued ahead of contacts, so callbacks for one step come in that order.
    WriteBack();
    FindTriggers();
    FindContacts();
}

void Physics::WriteBack() {
    PhysicsWorld& w = *impl_;
    // When nothing else moved since the last look, and no written body carries other objects along, every
    // change made here is recorded as it is made, and the next look need not read every transform.
    bool recorded = Transform::ChangeCount() == w.seenChangeCount;
    for (auto& b : w.bodies) {
        if (!b->inWorld || b->kinematic) continue;
        btTransform pose = b->ObjectPose();
        // Stored even if the write below is skipped: once a body rests, previous and current
        // become equal and Draw holds it still.
        b->current = pose;
        if (!b->body->isActive() && b->version == b->transform->version()) continue;
        b->transform->SetPose(ToVec(pose.getOrigin()), Normalized(ToQuat(pose.getRotation())));
        b->version = b->transform->version();
        for (ColliderSlot* s : b->colliders)
            w.Seen(*s);
        if (!b->transform->object().children().empty()) recorded = false;
    }
    if (recorded) w.seenChangeCount = Transform::ChangeCount();
}

// Gathers the touching points, sorts and merges them into one record a pair, then compares that
// list with the last step's to queue enter, stay and exit events.
void Physics::FindContacts() {
    PhysicsWorld& w = *impl_;
    auto& found = w.contactScratch;
    found.clear();
    int manifolds = w.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = w.dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            // Bullet also keeps points that are still a little apart. A gap of 0.02 is passed
            // over; a gap of 0.005 or a negative distance, which is overlap, counts as touching.
            if (point.getDistance() > 0.01f) continue;
            ColliderSlot* a = w.ColliderOf(objectA, point.m_index0);
            ColliderSlot* b = w.ColliderOf(objectB, point.m_index1);
            if (!a || !b || a->trigger() || b->trigger() || a->capsuleMover || b->capsuleMover) continue;
            btVector3 normalOnA = point.m_normalWorldOnB;  // B's surface normal, toward A.
            // The lower order always comes first, so a pair has the same key whichever way Bullet
            // lists it. The normal turns with the swap and still points toward a.
            if (b->order < a->order) {
                std::swap(a, b);
                normalOnA = -normalOnA;
            }
            btVector3 at = point.getPositionWorldOnB();
            Contact c;
            c.collider = a->collider;
            c.otherCollider = b->collider;
            c.otherBody = b->body ? b->body->rb : nullptr;
            c.point = ToVec(at);
            c.normal = ToVec(normalOnA);
            // The other's velocity as seen from a: if a rests and b falls at 5 m/s, this is (0,
            // -5, 0).
            c.relativeVelocity = ToVec(PointVelocity(b->body, at) - PointVelocity(a->body, at));
            c.impulse = ToVec(normalOnA * point.getAppliedImpulse());
            c.pointCount = 1;
            found.push_back({a, b, a->order, b->order, c});
        }
    }
    // Stable, so points of one pair stay in the order they were found and the first remains the
    // one reported.
    std::stable_sort(found.begin(), found.end());
    // One record a pair: the first point, the impulses summed.
    size_t kept = 0;
    // Packs in place; kept never passes i. Pairs (1,2), (1,2), (1,3) become two records, the first
    // with a pointCount of 2.
    for (size_t i = 0; i < found.size(); ++i) {
        if (kept > 0 && found[kept - 1].orderA == found[i].orderA && found[kept - 1].orderB == found[i].orderB) {
            Contact& c = found[kept - 1].seenByA;
            c.impulse += found[i].seenByA.impulse;
            ++c.pointCount;
        } else {
            found[kept++] = found[i];
        }
    }
    found.resize(kept);
    auto queue = [&](PendingEvent::Type type, const ContactPair& p) {
        w.pending.push_back({type, p.a, p.b, p.seenByA, p.a->collider, p.b->collider, p.a->serial, p.b->serial});
    };
    auto before = [](const ContactPair& x, const ContactPair& y) { return x < y; };
    size_t i = 0, j = 0;
    auto& old = w.contactPairs;
    // Walks two sorted lists together. Old (1,2), (1,4) against new (1,2), (1,3) gives stay for
    // (1,2), enter for (1,3) and exit for (1,4).
    while (i < found.size() || j < old.size()) {
        if (j == old.size() || (i < found.size() && before(found[i], old[j]))) {
            queue(PendingEvent::ContactEnter, found[i++]);
        } else if (i == found.size() || before(old[j], found[i])) {
            // An exit has no point of its own, so it carries the contact from the last step in
            // which the pair touched.
            queue(PendingEvent::ContactExit, old[j++]);
        } else {
            queue(PendingEvent::ContactStay, found[i++]);
            ++j;
        }
    }
    // This step's pairs become the old list of the next, and the former list's storage serves as
    // scratch.
    std::swap(w.contactPairs, found);
}

namespace {

/// Components are freed only at the end of a frame, so a collider or receiver seen at the start of the
/// dispatch is still there; what may have changed is whether it is switched on, or in the simulation.
bool StillThere(Collider* c, uint64_t serial) {
    // The serial must be the one queued: a collider whose slot has since been replaced gets no
    // event meant for the earlier slot.
    ColliderSlot* now = SlotOf(*c);
    return now && now->serial == serial && c->object().activeInHierarchy() && c->enabled();
}

/// The collider's own object, then its body's if that is another.
void Receivers(Collider& collider, std::vector<Component*>& out) {
    out.clear();
    Object& own = collider.object();
    for (auto& c : own.components())
        out.push_back(c.get());
    RigidBody* body = collider.attachedRigidBody();
    // Without this test, a collider on its body's own object would have every component called
    // twice.
    if (!body || &body->object() == &own) return;
    for (auto& c : body->object().components())
        out.push_back(c.get());
}

// The same contact as the second collider sees it: directions change sign, while point and count
// stay. The other body is now that of the first collider.
Contact Flipped(const Contact& c) {
    Contact f = c;
    std::swap(f.collider, f.otherCollider);
    f.otherBody = c.collider ? c.collider->attachedRigidBody() : nullptr;
    f.normal = -c.normal;
    f.relativeVelocity = -c.relativeVelocity;
    f.impulse = -c.impulse;
    return f;
}

void Deliver(PendingEvent::Type type, Component& c, Collider& other, const Contact& contact) {
    switch (type) {
        case PendingEvent::TriggerEnter:
            c.OnTriggerEnter(other);
            break;
        case PendingEvent::TriggerStay:
            c.OnTriggerStay(other);
            break;
        case PendingEvent::TriggerExit:
            c.OnTriggerExit(other);
            break;
        case PendingEvent::ContactEnter:
            c.OnContactEnter(contact);
            break;
        case PendingEvent::ContactStay:
            c.OnContactStay(contact);
            break;
        case PendingEvent::ContactExit:
            c.OnContactExit(contact);
            break;
    }
}

}  // namespace

void Physics::DispatchPhysicsCallbacks(World&) {
    PhysicsWorld& w = *impl_;
    std::vector<PendingEvent>& events = w.dispatching;
    events.clear();
    // Taking the whole queue first means that events queued during a callback wait for the next
    // dispatch and cannot disturb this loop.
    events.swap(w.pending);
    std::vector<Component*>& receivers = w.receiverScratch;
    for (const PendingEvent& ev : events) {
        // Something an earlier callback switched off or removed hears nothing more.
        auto live = [&] { return StillThere(ev.colliderA, ev.serialA) && StillThere(ev.colliderB, ev.serialB); };
        for (int side = 0; side < 2 && live(); ++side) {
            Collider& self = side == 0 ? *ev.colliderA : *ev.colliderB;
            Collider& other = side == 0 ? *ev.colliderB : *ev.colliderA;
            Contact contact = side == 0 ? ev.contact : Flipped(ev.contact);
            Receivers(self, receivers);
            for (size_t r = 0; r < receivers.size() && live(); ++r)
                Deliver(ev.type, *receivers[r], other, contact);
        }
    }
}

void Physics::Draw(World& world) {
    PhysicsWorld& w = *impl_;
    // How far to blend from previous to current: 0.015 s after a step of 0.02 s gives 0.75. The
    // clamp stops at the last simulated pose rather than guessing past it.
    float alpha = std::clamp(float((world.time().time - w.lastStepTime) / std::max(1e-6f, w.lastStep)), 0.0f, 1.0f);
    bool recorded = Transform::ChangeCount() == w.seenChangeCount;
    for (auto& b : w.bodies) {
        if (!b->rb->interpolate || b->kinematic || !b->inWorld) continue;
        btVector3 p = lerp(b->previous.getOrigin(), b->current.getOrigin(), alpha);
        btQuaternion q = slerp(b->previous.getRotation(), b->current.getRotation(), alpha);
        b->transform->SetPose(ToVec(p), Normalized(ToQuat(q)));
        // Keeps WriteBack from taking the drawn pose of a sleeping body for a change made
        // elsewhere.
        b->version = b->transform->version();
        for (ColliderSlot* s : b->colliders)
            w.Seen(*s);
        if (!b->transform->object().children().empty()) recorded = false;
    }
    if (recorded) w.seenChangeCount = Transform::ChangeCount();
}

}  // namespace eng
