/*
 * Moves an upright capsule by sweeping it through the colliders its layer mask admits. Move brings
 * the physics up to date with the transforms, pushes the capsule out of overlaps, then runs one
 * pass of up, sideways and down; a pass whose step ended on ground too steep to stand on is
 * dropped and run again without the step. The passes work on a trial position and the transform is
 * written once, at the end. The helpers use the collider's slot without checking it, so it must
 * exist before they run.
 */
#include "engine/physics/character_capsule.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/physics/narrowphase.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

ComponentRegistration<CharacterCapsule> registration("CharacterCapsule");

constexpr int kSlideIterations = 5;
constexpr int kRecoverIterations = 4;

/// Collects how deep a probe sits in each triangle of a mesh.
struct MeshDepth : btTriangleCallback {
    const btConvexShape* probe;
    btTransform pose;
    btTransform meshPose;
    float depth = 0;
    btVector3 out{0, 0, 0};
    void processTriangle(btVector3* v, int, int) override {
        btTriangleShape triangle(v[0], v[1], v[2]);
        MakeExact(triangle);
        float d;
        btVector3 dir;
        // Only the deepest triangle is kept; adding up the pushes of neighbouring triangles in one
        // surface would throw the probe too far.
        if (Penetrate(*probe, pose, triangle, meshPose, d, dir) && d > depth) {
            depth = d;
            out = dir;
        }
    }
};

}  // namespace

void CharacterCapsule::Describe(Fields& f) {
    f("center", center, {.unit = "m"});
    f("height", height, {.unit = "m", .min = 0});
    f("radius", radius, {.unit = "m", .min = 0});
    f("slopeLimit", slopeLimit, {.unit = "deg", .min = 0, .max = 90});
    f("stepOffset", stepOffset, {.unit = "m", .min = 0});
    f("skinWidth", skinWidth, {.unit = "m", .min = 0});
    f("excludeLayers", excludeLayers);
}

ShapeDesc CharacterCapsule::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    // A height of 0.6 with radius 0.5 becomes 1, a sphere, so the segment between the caps never
    // gets a negative length.
    d.height = std::max(height, 2 * radius);
    d.axis = 1;
    return d;
}

Vec3 CharacterCapsule::LocalClosestPoint(Vec3 local) const {
    float half = std::max(0.0f, height * 0.5f - radius);
    Vec3 onAxis = center + kUp * std::clamp(local.y - center.y, -half, half);
    Vec3 offset = local - onAxis;
    float length = Length(offset);
    return length <= radius ? local : onAxis + offset * (radius / length);
}

void CharacterCapsule::RefreshShape() {
    ColliderSlot* s = SlotOf(*this);
    if (!s) return;
    ShapeDesc d = Shape();
    // Shape() has already raised the height to twice the radius, so edits below that limit compare
    // equal and cost no rebuild.
    if (d.center == s->desc.center && d.radius == s->desc.radius && d.height == s->desc.height) return;
    // Sizes that fail the check leave the previous shape in use.
    if (!CheckShape()) return;
    world().module<Physics>()->impl().Reshape(*s, d);
}

bool CharacterCapsule::Walkable(Vec3 normal) const {
    // The y of a unit normal is the cosine of the slope, so a limit of 45 degrees accepts about
    // 0.707 and up. The small slack keeps ground exactly at the limit walkable despite rounding.
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
}

uint32_t CharacterCapsule::Mask() const {
    Physics* physics = world().module<Physics>();
    return physics->LayerCollisionMask(object().layer()) & ~excludeLayers;
}

bool CharacterCapsule::Sweep(Vec3 position, Vec3 direction, float distance, RaycastHit& hit) {
    ColliderSlot* s = SlotOf(*this);
    Physics& physics = *world().module<Physics>();
    btCapsuleShape& shape = static_cast<btCapsuleShape&>(*s->shape);
    // The shape's centre relative to the object. It is taken from the slot's pose and the
    // transform, which agree until Move writes the new position, and is then added to the trial
    // position.
    Vec3 offset = ToVec(s->ShapePose().getOrigin()) - transform().position();
    // The identity rotation keeps the capsule upright however the object is turned.
    Physics::Probe probe{&shape, ToBt(position + offset, Identity()), false};
    Physics::Filter filter{Mask(), false, s};
    return physics.Cast(probe, direction, distance, filter, &hit, nullptr, false) > 0;
}

void CharacterCapsule::Recover(Vec3& position) {
    ColliderSlot* s = SlotOf(*this);
    Physics& physics = *world().module<Physics>();
    PhysicsWorld& w = physics.impl();
    const btConvexShape& shape = static_cast<const btConvexShape&>(*s->shape);
    Vec3 offset = ToVec(s->ShapePose().getOrigin()) - transform().position();
    Physics::Filter filter{Mask(), false, s};
    std::vector<Collider*>& touching = w.recoverScratch;
    // Getting out of one collider can push the capsule into another, so the overlaps are gathered
    // afresh on each pass. What still overlaps after the last pass is left to the sweeps.
    for (int i = 0; i < kRecoverIterations; ++i) {
        Physics::Probe probe{&shape, ToBt(position + offset, Identity()), false};
        physics.Overlap(probe, filter, &touching);
        float deepest = 0;
        btVector3 out(0, 0, 0);
        for (Collider* c : touching) {
            ColliderSlot* other = SlotOf(*c);
            btTransform pose = other->WorldPose();
            // Stays 0 for a shape that none of the branches below handles, which therefore gives
            // no push.
            float depth = 0;
            btVector3 dir;
            btBoxShape cut(btVector3(1, 1, 1));
            btTransform cutPose;
            bool outOfReach = false;
            btVector3 lo, hi;
            shape.getAabb(probe.pose, lo, hi);
            // When the shape can be cut down to the part near the capsule's bounds, that box is
            // tested in its place; one out of reach is skipped.
            if (CutToReach(*other->shape, pose, lo, hi, cut, cutPose, outOfReach)) {
                if (outOfReach || !Penetrate(shape, probe.pose, cut, cutPose, depth, dir)) continue;
            } else if (other->shape->isConvex()) {
                if (!Penetrate(shape, probe.pose, static_cast<const btConvexShape&>(*other->shape), pose, depth, dir))
                    continue;
            } else if (other->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                MeshDepth mesh;
                mesh.probe = &shape;
                mesh.pose = probe.pose;
                mesh.meshPose = pose;
                btVector3 lo, hi;
                shape.getAabb(probe.pose, lo, hi);
                btTransform inv = pose.inverse();
                btVector3 a = inv * lo, b = inv * hi;
                btVector3 localLo = a, localHi = a;
                localLo.setMin(b);
                localHi.setMax(b);
                btVector3 pad(radius, radius, radius);
                static_cast<btConcaveShape&>(*other->shape).processAllTriangles(&mesh, localLo - pad, localHi + pad);
                depth = mesh.depth;
                dir = mesh.out;
            }
            if (depth > deepest) {
                deepest = depth;
                out = dir;
            }
        }
        if (deepest <= 0) return;
        // Half a skin is added so that the capsule ends clear of the surface rather than on it: a
        // depth of 0.1 with skin 0.01 moves it 0.105.
        position += ToVec(out) * (deepest + skinWidth * 0.5f);
    }
}

// Advances to the first hit, takes the blocked part out of the remaining motion and goes on with
// the rest. Flags are added to those passed in, never cleared.
Vec3 CharacterCapsule::Slide(Vec3 position, Vec3 motion, uint32_t& flags, bool wallsBlock, float stepTop) {
    Vec3 remaining = motion;
    Vec3 planes[3];
    int planeCount = 0;
    float skin = std::max(0.0f, skinWidth);
    for (int i = 0; i < kSlideIterations && SqrLength(remaining) > 1e-14f; ++i) {
        float length = Length(remaining);
        Vec3 dir = remaining / length;
        RaycastHit hit;
        // Looks one skin farther than the move, so that a surface just past its end still keeps
        // its gap.
        if (!Sweep(position, dir, length + skin, hit)) {
            position += remaining;
            break;
        }
        // With length 0.3, skin 0.01 and a hit at 0.105 the capsule advances 0.095. A hit closer
        // than the skin gives 0, never a move backwards.
        float advance = std::clamp(hit.distance - skin, 0.0f, length);
        position += dir * advance;
        Vec3 n = hit.normal;
        if (Walkable(n))
            flags |= kCollidedBelow;
        else if (n.y < -0.5f)
            flags |= kCollidedAbove;
        else
            flags |= kCollidedSides;
        // A wall is a wall even where its foot is rounded: sliding along it must not lift. So is an edge above
        // the step height, which the rounded bottom would otherwise ride up as if it were a slope.
        bool wall = !Walkable(n) || hit.point.y > stepTop;
        // A normal that points straight up or down has no horizontal part to normalize and is kept
        // as it is.
        if (wallsBlock && wall && Length(Flat(n)) > 1e-3f) n = Normalized(Flat(n));
        remaining = dir * (length - advance);
        // Removes only motion into the surface: (1, 0, 0) against the normal (-0.6, 0, 0.8)
        // becomes (0.64, 0, 0.48). Motion already leading away is untouched.
        if (Dot(remaining, n) < 0) remaining -= n * Dot(remaining, n);
        planes[planeCount++] = n;
        if (planeCount >= 2 && Dot(remaining, planes[0]) < -1e-6f) {
            // Pressed into two planes at once: along their crease, or not at all.
            Vec3 crease = Cross(planes[0], planes[1]);
            // Nearly parallel planes have no usable crease, and normalizing their cross product
            // would divide by almost nothing, so the motion ends there.
            remaining = Length(crease) < 1e-4f ? Vec3(0) : Normalized(crease) * Dot(remaining, Normalized(crease));
        }
        // Stopping at the third plane also keeps the array within bounds. Stopping once the rest
        // no longer leads forward prevents jitter to and fro in a corner.
        if (planeCount == 3 || Dot(remaining, motion) <= 0) break;
    }
    return position;
}

// Up by the step height plus any upward motion, then sideways, then down by the lift actually
// gained plus any downward motion. When `steppedOntoSteep` is set the returned position is not
// meant to be used.
Vec3 CharacterCapsule::MoveOnce(Vec3 position, Vec3 side, float vertical, bool stepping, uint32_t& flags,
                                bool& steppedOntoSteep) {
    float skin = std::max(0.0f, skinWidth);
    float lift = stepping ? stepOffset : 0;
    float rise = lift + std::max(vertical, 0.0f);
    float climbed = 0;
    if (rise > 0) {
        RaycastHit hit;
        climbed = rise;
        if (Sweep(position, kUp, rise + skin, hit)) {
            climbed = std::clamp(hit.distance - skin, 0.0f, rise);
            // A ceiling that merely cuts the step's lift short is not reported; the motion itself
            // must lead up.
            if (vertical > 0 && climbed < rise) flags |= kCollidedAbove;
        }
        position += kUp * climbed;
    }
    // The lift is counted before the jump: with lift 0.3, upward motion 0.1 and only 0.2 climbed,
    // all 0.2 is taken back on the way down.
    float stepUsed = std::min(climbed, lift);
    // The capsule's lowest point before the climb. With position y 0, centre offset 1 and height 2
    // it is 0, and a step offset of 0.3 puts `stepTop` at 0.301.
    float bottom = position.y - climbed + (ToVec(SlotOf(*this)->ShapePose().getOrigin()) - transform().position()).y -
                   std::max(height * 0.5f, radius);
    float stepTop = bottom + stepOffset + 1e-3f;
    position = Slide(position, side, flags, true, stepTop);
    float fall = stepUsed + std::max(-vertical, 0.0f);
    if (fall <= 0) return position;
    RaycastHit hit;
    if (!Sweep(position, -kUp, fall + skin, hit)) return position - kUp * fall;
    float drop = std::clamp(hit.distance - skin, 0.0f, fall);
    position -= kUp * drop;
    // Coming back down from a step's lift alone does not report ground; the motion must lead down.
    // Steep ground counts here too.
    if (vertical < 0 && hit.normal.y > 1e-3f) flags |= kCollidedBelow;
    // Landing on an edge counts when the edge is low enough to step on and the ground beyond it is walkable.
    if (Walkable(hit.normal) || (hit.point.y <= stepTop && Walkable(SurfaceUnder(position, hit)))) return position;
    if (stepUsed > 0) {
        steppedOntoSteep = true;
        return position;
    }
    // Too steep to stand on: what is left of the fall slides down it.
    Vec3 rest = -kUp * (fall - drop);
    rest -= hit.normal * Dot(rest, hit.normal);
    // Flattened normals would not turn a downward motion at all, so walls do not block here and
    // the slope's own normal steers; the step height then plays no part.
    return Slide(position, rest, flags, false, INFINITY);
}

Vec3 CharacterCapsule::SurfaceUnder(Vec3 position, const RaycastHit& contact) {
    // The rounded bottom meets a step's edge at a slant; the ground is what lies just beyond the edge.
    Vec3 axis = position + transform().TransformPoint(center) - transform().position();
    // The probe starts 2 cm outward from the contact and 5 cm above it, and looks 10 cm down, so
    // it finds ground to 5 cm below the edge. When it finds none, the contact's own normal
    // decides.
    Vec3 inward = Normalized(Flat(contact.point - axis)) * 0.02f;
    RaycastHit ground;
    Physics& physics = *world().module<Physics>();
    Physics::Filter filter{Mask(), false, SlotOf(*this)};
    btSphereShape point(0);
    Physics::Probe probe{&point, ToBt(contact.point + inward + kUp * 0.05f, Identity()), true};
    if (physics.Cast(probe, -kUp, 0.1f, filter, &ground, nullptr, false) == 0) return contact.normal;
    return ground.normal;
}

uint32_t CharacterCapsule::Move(Vec3 motion) {
    if (!IsFinite(motion)) {
        log::Error("[Physics] {}: refused a non-finite move", object().Path());
        // Flags, velocity and position all stay as the last accepted move left them.
        return flags_;
    }
    Physics* physics = world().module<Physics>();
    if (!physics || !IsActiveAndEnabled()) return kCollidedNone;
    // Must come before the slot is looked at and before any sweep, because the helpers subtract
    // the transform's position from the slot's pose.
    physics->SyncTransforms();
    if (!SlotOf(*this)) return kCollidedNone;
    Vec3 start = transform().position();
    Vec3 position = start;
    Recover(position);
    float vertical = motion.y;
    Vec3 side(motion.x, 0, motion.z);
    // Standing still or moving straight up or down needs no step lift.
    bool stepping = stepOffset > 0 && SqrLength(side) > 1e-14f;
    uint32_t flags = 0;
    bool steep = false;
    Vec3 end = MoveOnce(position, side, vertical, stepping, flags, steep);
    if (steep) {
        // Touches from the dropped pass must not show in the result. The second pass starts from
        // the same recovered position and has no lift, so it cannot ask for another.
        flags = 0;
        end = MoveOnce(position, side, vertical, false, flags, steep);
    }
    transform().SetPosition(end);
    float dt = world().time().deltaTime;
    // Measured from before the recovery, so being pushed out of an overlap shows as velocity, and
    // a fully blocked move gives zero.
    velocity_ = dt > 0 ? (end - start) / dt : Vec3(0);
    flags_ = flags;
    return flags;
}

}  // namespace eng
