#include "core/items/qm_object.h"

#include <fmt/core.h>

#include <random>

#include "engine/data/fields.h"

namespace QM_Core {

void QMObject::Describe(eng::Fields& f) {
    f("id", id);
}

void QMObject::OnLoaded() {
    if (id.empty()) GenerateID();
}

void QMObject::GenerateID() {
    id = NewGuid();
}

std::string NewGuid() {
    // Ids must differ from one run to the next, so they do not come from the game's seeded source.
    static std::mt19937_64 generator{std::random_device{}()};
    uint64_t high = generator(), low = generator();
    high = (high & ~0xF000ull) | 0x4000ull;          // version 4
    low = (low & ~(0xCull << 60)) | (0x8ull << 60);  // variant 1
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace QM_Core
