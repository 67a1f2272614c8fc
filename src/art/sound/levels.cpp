/*
 * Measures buffers in decibels against a full scale of 1, and how large a step a loop makes at its
 * seam. Silent or empty input gives minus infinity, so test the result before making a gain of it.
 */
#include "art/sound/levels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/sound/dsp.h"

namespace art {
namespace {

float ToDb(double power) {
    return power > 0 ? float(10 * std::log10(power)) : -INFINITY;
}

double MeanSquare(std::span<const float> s) {
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return s.empty() ? 0 : sum / double(s.size());
}

}  // namespace

float PeakDb(std::span<const float> samples) {
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    return peak > 0 ? 20 * std::log10(peak) : -INFINITY;
}

float RmsDb(std::span<const float> samples) {
    return ToDb(MeanSquare(samples));
}

float LoudnessDb(std::span<const float> samples, int sampleRate, bool circular) {
    size_t n = samples.size();
    if (n == 0) return -INFINITY;
    // The bass below 60 Hz counts for less; a loop is weighed from its second time round.
    std::vector<float> weighted(circular ? 2 * n : n);
    for (size_t i = 0; i < weighted.size(); ++i)
        weighted[i] = samples[i % n];
    dsp::Biquad bass;
    bass.Set(FilterKind::HighPass, 60, 0.5f, sampleRate);
    for (float& v : weighted)
        v = bass.Process(v);
    std::span<const float> s(weighted.data() + (circular ? n : 0), n);
    // With running totals, the energy of a window is the difference of two entries, whatever its
    // length.
    std::vector<double> sums(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i)
        sums[i + 1] = sums[i] + double(s[i]) * s[i];
    // At 48 kHz this is a window of 14400 samples moved 480 at a time. The hop is at least 1, or
    // the search would never advance.
    size_t window = std::min(n, size_t(0.3 * sampleRate));
    size_t hop = std::max<size_t>(1, size_t(0.01 * sampleRate));
    double best = 0;
    for (size_t start = 0; start + window <= n; start += hop)
        best = std::max(best, (sums[start + window] - sums[start]) / double(window));
    return ToDb(best);
}

SeamCheck CheckSeam(std::span<const float> loop) {
    SeamCheck check;
    size_t n = loop.size();
    if (n < 4) return check;
    double steps = 0;
    for (size_t i = 1; i < n; ++i)
        steps += double(loop[i] - loop[i - 1]) * (loop[i] - loop[i - 1]);
    // The root mean square step between neighbours: where that is 0.01, a seam of 0.05 scores 5. A
    // constant loop has no steps and scores 0.
    double typical = std::sqrt(steps / double(n - 1));
    check.jump = typical > 0 ? float(std::abs(loop[0] - loop[n - 1]) / typical) : 0;
    return check;
}

}  // namespace art
