// The trigger pass: who overlaps which trigger after each step. A trigger keeps the collision objects whose bounds in
// the broad phase meet its own from step to step, and looks them up again only when its bounds or bounds near it
// changed; a pair in which neither collider moved keeps its last measure. So a pass costs what moved and the pairs
// that are near, not every trigger against the whole world. What it finds is what a fresh overlap query for each
// trigger would find, to the last pair.

#include <algorithm>
#include <cstring>

#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"

namespace eng {
namespace {

/// Beyond this many changed bounds between two passes, every trigger simply looks again.
constexpr size_t kMostChanges = 1 << 15;

bool SameVector(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a[0], &b[0], 3 * sizeof(btScalar)) == 0;
}

/// Bit for bit, so that a measure is reused only for exactly the same poses.
bool SamePose(const btTransform& a, const btTransform& b) {
    return SameVector(a.getOrigin(), b.getOrigin()) && SameVector(a.getBasis()[0], b.getBasis()[0]) &&
           SameVector(a.getBasis()[1], b.getBasis()[1]) && SameVector(a.getBasis()[2], b.getBasis()[2]);
}

bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    return SameVector(a.Mins(), b.Mins()) && SameVector(a.Maxs(), b.Maxs());
}

struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct MarkStale : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
        static_cast<ColliderSlot*>(leaf->data)->triggerWatch->stale = true;
    }
};

}  // namespace

// The broad phase's changes

void WatchedBroadphase::Changed(const btDbvtVolume& volume) {
    if (overflowed) return;
    if (changed.size() >= kMostChanges) {
        overflowed = true;
        changed.clear();
        return;
    }
    changed.push_back(volume);
}

btBroadphaseProxy* WatchedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    Changed(static_cast<btDbvtProxy*>(proxy)->leaf->volume);
    return proxy;
}

void WatchedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Changed(static_cast<btDbvtProxy*>(proxy)->leaf->volume);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void WatchedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    auto* p = static_cast<btDbvtProxy*>(proxy);
    btDbvtVolume before = p->leaf->volume;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (SameVolume(before, p->leaf->volume)) return;
    Changed(before);
    Changed(p->leaf->volume);
}

void WatchedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Only leaves of the moving tree are moved to the resting one; whichever bounds differ afterwards count.
    seenScratch.clear();
    for (int stage = 0; stage < STAGECOUNT; ++stage)
        for (btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1])
            seenScratch.push_back({p, p->leaf->volume});
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    for (const Seen& seen : seenScratch) {
        if (SameVolume(seen.volume, seen.proxy->leaf->volume)) continue;
        Changed(seen.volume);
        Changed(seen.proxy->leaf->volume);
    }
}

// The triggers' candidates

std::unique_ptr<TriggerWatch> PhysicsWorld::TakeTriggerWatch() {
    if (spareTriggerWatches.empty()) {
        // Room for the usual few candidates at once, rather than growing into it step by step.
        auto watch = std::make_unique<TriggerWatch>();
        watch->candidates.reserve(32);
        watch->verdicts.reserve(32);
        watch->verdictScratch.reserve(32);
        return watch;
    }
    std::unique_ptr<TriggerWatch> watch = std::move(spareTriggerWatches.back());
    spareTriggerWatches.pop_back();
    return watch;
}

void PhysicsWorld::ForgetTrigger(ColliderSlot& s) {
    if (!s.triggerWatch) return;
    std::erase(triggers, &s);
    TriggerWatch& watch = *s.triggerWatch;
    if (watch.node) triggerTree.remove(watch.node);
    watch.node = nullptr;
    watch.stale = true;
    watch.candidates.clear();
    watch.verdicts.clear();
    watch.verdictScratch.clear();
    watch.shapeStamp = 0;
    spareTriggerWatches.push_back(std::move(s.triggerWatch));
}

void PhysicsWorld::FindTriggerCandidates() {
    bool all = broadphase.overflowed;
    for (ColliderSlot* t : triggers) {
        TriggerWatch& watch = *t->triggerWatch;
        btVector3 lo, hi;
        t->shape->getAabb(t->WorldPose(), lo, hi);
        if (!watch.node || !SameVector(lo, watch.lo) || !SameVector(hi, watch.hi)) {
            watch.lo = lo;
            watch.hi = hi;
            watch.stale = true;
            btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
            if (watch.node)
                triggerTree.update(watch.node, volume);
            else
                watch.node = triggerTree.insert(volume, t);
        }
        if (all) watch.stale = true;
    }
    MarkStale mark;
    for (const btDbvtVolume& volume : broadphase.changed)
        triggerTree.collideTV(triggerTree.m_root, volume, mark);
    broadphase.changed.clear();
    broadphase.overflowed = false;
    CandidateCollector collect;
    for (ColliderSlot* t : triggers) {
        TriggerWatch& watch = *t->triggerWatch;
        if (!watch.stale) continue;
        watch.stale = false;
        watch.candidates.clear();
        collect.out = &watch.candidates;
        broadphase.aabbTest(watch.lo, watch.hi, collect);
    }
}

// The pass

void Physics::FindTriggers() {
    PhysicsWorld& w = *impl_;
    LibraryClock clock(w);
    w.Sync();
    w.FindTriggerCandidates();
    auto& found = w.triggerScratch;
    found.clear();
    for (ColliderSlot* trigger : w.triggers) {
        ColliderSlot& t = *trigger;
        TriggerWatch& watch = *t.triggerWatch;
        const auto& probe = static_cast<const btConvexShape&>(*t.shape);
        btTransform pose = t.WorldPose();
        if (watch.shapeStamp != t.shapeStamp || !SamePose(watch.pose, pose)) {
            watch.verdicts.clear();
            watch.shapeStamp = t.shapeStamp;
            watch.pose = pose;
        }
        auto& kept = watch.verdictScratch;
        kept.clear();
        const int layer = t.layer();
        const uint32_t mask = LayerCollisionMask(layer);
        auto consider = [&](ColliderSlot& o) {
            if (&o == &t || !((mask >> o.layer()) & 1u)) return;
            // A pair of triggers is the earlier one's to find.
            if (o.trigger() && o.order < t.order) return;
            if (!LayerCollision(layer, o.layer())) return;
            btTransform otherPose = o.WorldPose();
            auto last =
                std::lower_bound(watch.verdicts.begin(), watch.verdicts.end(), o.serial,
                                 [](const TriggerWatch::Verdict& v, uint64_t serial) { return v.serial < serial; });
            bool overlaps;
            if (last != watch.verdicts.end() && last->serial == o.serial && last->shapeStamp == o.shapeStamp &&
                SamePose(last->pose, otherPose))
                overlaps = last->overlaps;
            else
                overlaps = OverlapsCollider(probe, pose, watch.lo, watch.hi, o);
            kept.push_back({o.serial, o.shapeStamp, otherPose, overlaps});
            if (!overlaps) return;
            bool first = t.order < o.order;
            found.push_back({first ? &t : &o, first ? &o : &t, std::min(t.order, o.order), std::max(t.order, o.order)});
        };
        for (const btCollisionObject* object : watch.candidates) {
            if (object->getUserIndex() == int(SlotKind::Collider)) {
                consider(*static_cast<ColliderSlot*>(object->getUserPointer()));
            } else {
                for (ColliderSlot* s : static_cast<BodySlot*>(object->getUserPointer())->colliders)
                    consider(*s);
            }
        }
        std::sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.serial < y.serial; });
        std::swap(watch.verdicts, kept);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    auto queue = [&](PendingEvent::Type type, const TriggerPair& p) {
        w.pending.push_back({type, p.a, p.b, {}, p.a->collider, p.b->collider, p.a->serial, p.b->serial});
    };
    size_t i = 0, j = 0;
    auto& old = w.triggerPairs;
    while (i < found.size() || j < old.size()) {
        if (j == old.size() || (i < found.size() && found[i] < old[j])) {
            queue(PendingEvent::TriggerEnter, found[i++]);
        } else if (i == found.size() || old[j] < found[i]) {
            queue(PendingEvent::TriggerExit, old[j++]);
        } else {
            queue(PendingEvent::TriggerStay, found[i++]);
            ++j;
        }
    }
    std::swap(w.triggerPairs, found);
}

}  // namespace eng
