/*
 * Builds boxes from a centre, half extents and a rotation, and draws them and their casts as debug
 * lines. The cast functions work out where the box's centre is at the start, end or hit, then hand
 * the box to DrawBox, which sends its edges to DebugLines. Nothing is kept between calls.
 */
#include "core/sensing/box_cast_debug.h"

#include "core/util/debug_lines.h"

namespace QM_ThirdPerson {

// The front is the -z side. Half extents (1, 2, 3) give a front bottom right corner of (1, -2,
// -3), whose negation (-1, 2, 3) is the back top left.
BoxCastDebug::Box::Box(eng::Vec3 origin, eng::Vec3 h)
    : origin(origin),
      localFrontTopLeft(-h.x, h.y, -h.z),
      localFrontTopRight(h.x, h.y, -h.z),
      localFrontBottomLeft(-h.x, -h.y, -h.z),
      localFrontBottomRight(h.x, -h.y, -h.z) {}

BoxCastDebug::Box::Box(eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation) : Box(origin, halfExtents) {
    Rotate(orientation);
}

// The corners turn about the box's own centre, their origin, so each is simply turned. Going through
// RotatePointAroundPivot with a zero pivot gave garbage corners here: GCC 12.2 at -O1 and above miscompiles that
// call once it is inlined into this member.
void BoxCastDebug::Box::Rotate(eng::Quat orientation) {
    // Turning these four is enough: the back corners are negations of them, and a rotation keeps
    // opposite corners opposite.
    localFrontTopLeft = orientation * localFrontTopLeft;
    localFrontTopRight = orientation * localFrontTopRight;
    localFrontBottomLeft = orientation * localFrontBottomLeft;
    localFrontBottomRight = orientation * localFrontBottomRight;
}

void BoxCastDebug::DrawBoxCastBox(eng::World& world, eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation,
                                  eng::Vec3 direction, float distance, eng::Color color) {
    const Box a(origin, halfExtents, orientation);
    // The direction is normalised so that its length does not stretch the cast; distance alone
    // sets how far the box goes.
    const Box b(origin + eng::Normalized(direction) * distance, halfExtents, orientation);
    // Both arrays must list the corners in the same order, since entry i of one is joined to entry
    // i of the other.
    const eng::Vec3 from[8] = {a.frontTopLeft(), a.frontTopRight(), a.frontBottomLeft(), a.frontBottomRight(),
                               a.backTopLeft(),  a.backTopRight(),  a.backBottomLeft(),  a.backBottomRight()};
    const eng::Vec3 to[8] = {b.frontTopLeft(), b.frontTopRight(), b.frontBottomLeft(), b.frontBottomRight(),
                             b.backTopLeft(),  b.backTopRight(),  b.backBottomLeft(),  b.backBottomRight()};
    for (int i = 0; i < 8; ++i)
        DebugLines::Draw(world, from[i], to[i], color);
    DrawBox(world, a, color);
    DrawBox(world, b, color);
}

void BoxCastDebug::DrawBoxCastOnHit(eng::World& world, eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation,
                                    eng::Vec3 direction, float hitInfoDistance, eng::Color color) {
    DrawBox(world, CastCenterOnCollision(origin, direction, hitInfoDistance), halfExtents, orientation, color);
}

void BoxCastDebug::DrawBox(eng::World& world, eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation,
                           eng::Color color) {
    DrawBox(world, Box(origin, halfExtents, orientation), color);
}

void BoxCastDebug::DrawBox(eng::World& world, const Box& box, eng::Color color) {
    // Twelve edges: four round the front face, four round the back, then four joining the two.
    auto line = [&](eng::Vec3 a, eng::Vec3 b) { DebugLines::Draw(world, a, b, color); };
    line(box.frontTopLeft(), box.frontTopRight());
    line(box.frontTopRight(), box.frontBottomRight());
    line(box.frontBottomRight(), box.frontBottomLeft());
    line(box.frontBottomLeft(), box.frontTopLeft());
    line(box.backTopLeft(), box.backTopRight());
    line(box.backTopRight(), box.backBottomRight());
    line(box.backBottomRight(), box.backBottomLeft());
    line(box.backBottomLeft(), box.backTopLeft());
    line(box.frontTopLeft(), box.backTopLeft());
    line(box.frontTopRight(), box.backTopRight());
    line(box.frontBottomRight(), box.backBottomRight());
    line(box.frontBottomLeft(), box.backBottomLeft());
}

// Gives the box's centre at the moment of contact, not the point touched.
eng::Vec3 BoxCastDebug::CastCenterOnCollision(eng::Vec3 origin, eng::Vec3 direction, float hitInfoDistance) {
    return origin + eng::Normalized(direction) * hitInfoDistance;
}

// Turning (2, 0, 0) half way round the vertical through pivot (1, 0, 0) turns the offset (1, 0, 0)
// into (-1, 0, 0) and gives (0, 0, 0).
eng::Vec3 BoxCastDebug::RotatePointAroundPivot(eng::Vec3 point, eng::Vec3 pivot, eng::Quat rotation) {
    return pivot + rotation * (point - pivot);
}

}  // namespace QM_ThirdPerson
