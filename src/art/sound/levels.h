#pragma once
// Measures of rendered sound: how loud, how high its peaks, and whether a loop joins cleanly.

#include <span>

namespace art {

float PeakDb(std::span<const float> samples);
float RmsDb(std::span<const float> samples);
/// Loudness as heard, in dB: the RMS of the loudest 300 ms (the whole sound when shorter), with the lowest bass
/// weighed less, as the ear does.
float LoudnessDb(std::span<const float> samples, int sampleRate, bool circular = false);

struct SeamCheck {
    float jump = 0;  ///< The step from the last sample to the first, in units of the loop's typical step.
};
SeamCheck CheckSeam(std::span<const float> loop);

}  // namespace art
