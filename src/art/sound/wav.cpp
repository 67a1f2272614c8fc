/*
 * Writes a 44-byte header and then the samples as 16-bit integers, byte by byte, so the machine's
 * own byte order does not matter.
 */
#include "art/sound/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace art {
namespace {

// Lowest byte first: 44100 in 4 bytes goes out as 44 AC 00 00.
void Put(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::string& path, std::span<const float> samples, int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    uint32_t data = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The size that follows "RIFF" leaves out the first 8 bytes of the file, hence 36 and not 44.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, uint32_t(sampleRate), 4);
    Put(out, uint32_t(sampleRate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    // Clamped before the cast, or a sample past full scale would wrap round to the other sign: 1.5
    // becomes 32767.
    for (float s : samples)
        Put(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)))), 2);
    return bool(out);
}

}  // namespace art
