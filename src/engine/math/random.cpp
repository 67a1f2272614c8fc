/*
 * Expands one seed into four 64-bit state words and steps them with xoshiro256**. Next() alone
 * advances the state; the integer, float, sphere and circle draws are computed from its output, so
 * the number and order of earlier calls decide what a later draw returns.
 */
#include "engine/math/random.h"

#include <cmath>

namespace eng {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : state_)
        s = SplitMix(seed);
}

uint64_t Random::Next() {  // xoshiro256**
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first: the distance between two ints can exceed what an int holds.
    uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + int64_t(Next() % span));
}

float Random::Value() {
    // Keeps the top 24 bits, which a float holds exactly; all ones divides to exactly 1.
    return float(Next() >> 40) / float((1ull << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::fmax(0.0f, 1 - z * z));
    return Vec3(r * std::cos(a), r * std::sin(a), z);
}

Vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly instead of
    // crowding the centre.
    return OnUnitSphere() * std::cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(Value());
    return Vec2(r * std::cos(a), r * std::sin(a));
}

bool Random::Chance(float probability) {
    return Value() < probability;
}

}  // namespace eng
