#include "engine/math/bounds.h"

namespace eng {

bool Bounds::Contains(Vec3 p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
}

void Bounds::Encapsulate(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
    if (b.empty()) return;
    if (empty()) {
        *this = b;
        return;
    }
    Encapsulate(b.min);
    Encapsulate(b.max);
}

Bounds Bounds::Transformed(const Mat4& m) const {
    if (empty()) return *this;
    // The box's centre moves; its extents are summed along each absolute axis of the matrix.
    Vec3 c = Vec3(m * Vec4(center(), 1));
    Vec3 e = extents();
    Vec3 out(0);
    for (int axis = 0; axis < 3; ++axis)
        out += glm::abs(Vec3(m[axis])) * e[axis];
    return {c - out, c + out};
}

}  // namespace eng
