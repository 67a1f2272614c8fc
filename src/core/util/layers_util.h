#pragma once
// Small shared operations: layer masks and random picks.

#include <cstdint>
#include <vector>

#include "engine/math/random.h"

namespace QM_ThirdPerson {

class LayersUtil {
public:
    /// Whether bit (layer mod 32) of the mask is set.
    static bool LayerMaskContainsLayer(uint32_t mask, int layer) { return (mask >> (((layer % 32) + 32) % 32)) & 1u; }
};

class ListExtension {
public:
    /// An element drawn uniformly; T's default for an empty list, without drawing.
    template <class T>
    static T GetRandom(const std::vector<T>& list, eng::Random& random) {
        if (list.empty()) return T{};
        return list[size_t(random.Range(0, int(list.size())))];
    }
};

}  // namespace QM_ThirdPerson
