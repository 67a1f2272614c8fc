#pragma once
// Draws box casts as debug lines: the box where a cast starts, where it ends or hit, and the sweep between.

#include "engine/math/math.h"

namespace eng {
class World;
}

namespace QM_ThirdPerson {

class BoxCastDebug {
public:
    /// A box by its centre and its corners relative to it; the back corners mirror the front ones.
    struct Box {
        eng::Vec3 origin{0};
        eng::Vec3 localFrontTopLeft{0};
        eng::Vec3 localFrontTopRight{0};
        eng::Vec3 localFrontBottomLeft{0};
        eng::Vec3 localFrontBottomRight{0};

        Box(eng::Vec3 origin, eng::Vec3 halfExtents);
        Box(eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation);

        eng::Vec3 localBackTopLeft() const { return -localFrontBottomRight; }
        eng::Vec3 localBackTopRight() const { return -localFrontBottomLeft; }
        eng::Vec3 localBackBottomLeft() const { return -localFrontTopRight; }
        eng::Vec3 localBackBottomRight() const { return -localFrontTopLeft; }

        eng::Vec3 frontTopLeft() const { return origin + localFrontTopLeft; }
        eng::Vec3 frontTopRight() const { return origin + localFrontTopRight; }
        eng::Vec3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
        eng::Vec3 frontBottomRight() const { return origin + localFrontBottomRight; }
        eng::Vec3 backTopLeft() const { return origin + localBackTopLeft(); }
        eng::Vec3 backTopRight() const { return origin + localBackTopRight(); }
        eng::Vec3 backBottomLeft() const { return origin + localBackBottomLeft(); }
        eng::Vec3 backBottomRight() const { return origin + localBackBottomRight(); }

        /// Turns the corners about the box's centre.
        void Rotate(eng::Quat orientation);
    };

    /// The box at the start, the box at the end of the cast, and the eight lines the corners sweep.
    static void DrawBoxCastBox(eng::World& world, eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation,
                               eng::Vec3 direction, float distance, eng::Color color);
    /// The box where the cast met something.
    static void DrawBoxCastOnHit(eng::World& world, eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation,
                                 eng::Vec3 direction, float hitInfoDistance, eng::Color color);
    static void DrawBox(eng::World& world, eng::Vec3 origin, eng::Vec3 halfExtents, eng::Quat orientation,
                        eng::Color color);
    static void DrawBox(eng::World& world, const Box& box, eng::Color color);
    static eng::Vec3 CastCenterOnCollision(eng::Vec3 origin, eng::Vec3 direction, float hitInfoDistance);
    static eng::Vec3 RotatePointAroundPivot(eng::Vec3 point, eng::Vec3 pivot, eng::Quat rotation);
};

}  // namespace QM_ThirdPerson
