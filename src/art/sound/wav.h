#pragma once
// Writes mono 16-bit WAV files, to listen to or inspect what the generators make.

#include <span>
#include <string>

namespace art {

bool WriteWav(const std::string& path, std::span<const float> samples, int sampleRate);

}  // namespace art
