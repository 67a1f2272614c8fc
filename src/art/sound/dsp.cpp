/*
 * Renders oscillator and noise layers into float buffers, then shapes whole buffers with filters,
 * echo, reverb, loop joining, trimming and loudness. AddLayer mixes into a buffer that already has
 * its size, with a fresh LayerVoice for each repeat; the other steps rewrite the buffer in place,
 * and JoinLoop and TrimTail also change its length. For loops, Circularly lays copies of the
 * period end to end, so that filter state and tails from earlier copies run into the one that is
 * kept. Noise depends only on the seed passed in, so equal input gives equal samples.
 */
#include "art/sound/dsp.h"

#include <algorithm>
#include <cmath>

#include "art/sound/levels.h"

namespace art::dsp {
namespace {

constexpr float kTwoPi = 6.28318530718f;

float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

/// Rounds the corners of a saw or square jump within one sample, which keeps high notes from aliasing.
float Blep(float t, float dt) {
    // t is the phase and dt its advance per sample, both in cycles. The correction climbs from -1
    // at t = 0 to 0 at t = dt, and from 0 at 1 - dt to 1 at the wrap; a still phase has no jump to
    // round and would divide by zero.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

/// A smooth saturation close to tanh, at a fraction of its cost.
float Saturate(float x) {
    if (x <= -3) return -1;
    if (x >= 3) return 1;
    float x2 = x * x;
    // At x = 3 this is 3 * 36 / 108 = 1, so the curve meets the limits above without a step.
    return x * (27 + x2) / (27 + 9 * x2);
}

float Wrap01(float p) {
    return p - std::floor(p);
}

/// v to the power of the envelope's curve, with the common curves spared a pow.
float Bend(float v, float curve) {
    if (curve == 2) return v * v;
    if (curve == 1) return v;
    return std::pow(v, curve);
}

// A straight attack, a curved decay to sustain, and a release counted back from the end. With
// attack 0.1, decay 0.2, sustain 0.5 and curve 2, t = 0.2 gives x = 0.5 and a level of 0.5 + 0.5 *
// 0.25 = 0.625.
float EnvelopeAt(const Envelope& e, float t, float length) {
    float level;
    if (e.attack > 0 && t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0 && t < e.attack + e.decay) {
        float x = (t - e.attack) / e.decay;
        level = e.sustain + (1 - e.sustain) * Bend(1 - x, e.curve);
    } else {
        level = e.sustain;
    }
    float left = length - t;
    // The release multiplies whichever stage is running, so a sound too short to finish its attack
    // or decay still fades out.
    if (e.release > 0 && left < e.release) level *= Bend(std::max(0.0f, left / e.release), e.curve);
    return level;
}

/// One voice of a layer: an oscillator or noise source with its filter.
class LayerVoice {
public:
    LayerVoice(const Layer& layer, int sampleRate, uint32_t seed, float pitch)
        : layer_(layer), rate_(float(sampleRate)), pitch_(pitch), noise_(seed) {
        // NoiseValue needs a pair of values to join from its first sample on.
        held_ = noise_.Next();
        next_ = noise_.Next();
        driveNorm_ = Saturate(1 + layer.drive);
    }

    // t is the time in seconds since the voice began and x the share of the layer played, from 0
    // to 1. Call it once per sample and in order, since each call moves the phases, noise and
    // filter on by one sample.
    float Sample(float t, float x) {
        float f = layer_.frequency * pitch_;
        // The glide is even in octaves: from 400 to 100 Hz it passes 200 at x = 0.5. An end
        // frequency of 0 means no glide.
        if (layer_.frequencyEnd > 0 && layer_.frequency > 0)
            f *= std::exp2(std::log2(layer_.frequencyEnd / layer_.frequency) * x);
        // The depth is in semitones each way: 12 swings the pitch an octave up and an octave down.
        if (layer_.vibratoDepth != 0)
            f *= std::pow(2.0f, layer_.vibratoDepth / 12 * std::sin(kTwoPi * layer_.vibratoRate * t));
        // Half a cycle per sample is the highest frequency the sample rate can carry.
        float dt = std::clamp(f / rate_, 0.0f, 0.5f);
        float p = phase_;
        // Only the phase that is read gets bent; phase_ itself runs on evenly, so the modulation
        // does not make the pitch drift.
        if (layer_.fmIndex != 0) {
            p = Wrap01(p + layer_.fmIndex / kTwoPi * std::sin(kTwoPi * modPhase_));
            modPhase_ = Wrap01(modPhase_ + dt * layer_.fmRatio);
        }
        phase_ = Wrap01(phase_ + dt);
        float v = Oscillate(p, dt);
        if (layer_.filter.kind != FilterKind::None) {
            bool sweeps = layer_.filter.cutoffEnd > 0;
            // Coefficients are set on the first sample and, for a sweep, on every 32nd, which
            // spares the pow and trigonometry in between. counter_ has already gone up when the
            // right-hand side reads it, so 1 means the first sample.
            if (counter_++ % 32 == 0 && (sweeps || counter_ == 1)) {
                float cutoff = layer_.filter.cutoff;
                if (layer_.filter.cutoffEnd > 0) cutoff *= std::pow(layer_.filter.cutoffEnd / layer_.filter.cutoff, x);
                filter_.Set(layer_.filter.kind, cutoff, layer_.filter.resonance, int(rate_));
            }
            v = filter_.Process(v);
        }
        // With drive 1, a sample of 1 stays at 1 while 0.1 comes out near 0.2: drive lifts the
        // quiet parts towards the loud ones.
        if (layer_.drive > 0) v = Saturate(v * (1 + layer_.drive)) / driveNorm_;
        return v;
    }

private:
    float Oscillate(float p, float dt) {
        switch (layer_.wave) {
            case Wave::Sine:
                return std::sin(kTwoPi * p);
            case Wave::Square: {
                float pw = std::clamp(layer_.pulseWidth, 0.05f, 0.95f);
                float v = p < pw ? 1.0f : -1.0f;
                // The wave jumps up at p = 0 and down at p = pw, so one correction is added and
                // one taken away, the second with its phase shifted to put that jump at 0.
                return v + Blep(p, dt) - Blep(Wrap01(p + 1 - pw), dt);
            }
            case Wave::Saw:
                return 2 * p - 1 - Blep(p, dt);
            case Wave::Triangle:
                // Goes from -1 at p = 0 to 1 at p = 0.5 and back, with no jump for Blep to round.
                return 1 - 4 * std::abs(p - 0.5f);
            case Wave::Noise:
                return NoiseValue();
        }
        return 0;
    }

    /// White noise, or with a rate, values drawn that often and joined by smooth curves (a rumble or a hiss
    /// that is lower the lower the rate).
    float NoiseValue() {
        if (layer_.noiseRate <= 0) return noise_.Next();
        holdPhase_ += layer_.noiseRate * pitch_ / rate_;
        // A loop, since a noise rate above the sample rate passes more than one value per sample.
        while (holdPhase_ >= 1) {
            holdPhase_ -= 1;
            held_ = next_;
            next_ = noise_.Next();
        }
        // This weight is flat at 0 and at 1, so neighbouring curves meet without a corner.
        float s = holdPhase_ * holdPhase_ * (3 - 2 * holdPhase_);
        return held_ + (next_ - held_) * s;
    }

    // Held by reference, so the layer must outlive the voice.
    const Layer& layer_;
    float rate_;
    float pitch_;
    Noise noise_;
    Biquad filter_;
    float phase_ = 0, modPhase_ = 0, holdPhase_ = 0;
    float held_ = 0, next_ = 0;
    float driveNorm_ = 1;  ///< Keeps a full-scale wave at full scale through the saturation.
    uint32_t counter_ = 0;
};

/// Runs `process` over the loop laid end to end `copies` times and keeps period `keep` (the last by default), so
/// that tails wrap.
template <class F>
void Circularly(std::vector<float>& samples, int copies, F process, int keep = -1) {
    size_t n = samples.size();
    if (n == 0) return;
    std::vector<float> long_(n * size_t(copies));
    for (int c = 0; c < copies; ++c)
        std::copy(samples.begin(), samples.end(), long_.begin() + long(n * size_t(c)));
    // process must leave the buffer's size as it is, since a whole period is copied back out of
    // it.
    process(long_);
    size_t from = n * size_t(keep < 0 ? copies - 1 : keep);
    std::copy(long_.begin() + long(from), long_.begin() + long(from + n), samples.begin());
}

int CopiesFor(float tailSeconds, size_t n, int sampleRate) {
    double period = double(n) / sampleRate;
    // The period to keep plus enough before it to hold the tail: 2.5 s over a 1 s loop gives 1 + 3
    // = 4 copies. The upper bound limits the work for very short loops.
    return std::clamp(1 + int(std::ceil(tailSeconds / std::max(period, 1e-3))), 2, 8);
}

void EchoLine(std::vector<float>& s, const Echo& echo, int sampleRate) {
    // At least one sample, since with 0 the line would read the entry it is about to write.
    size_t d = size_t(std::max(1.0f, echo.delay * float(sampleRate)));
    std::vector<float> line(s.size(), 0.0f);
    float fb = std::clamp(echo.feedback, 0.0f, 0.95f);
    // The echoes gather in a line of their own, so s is still dry here and mix stays out of the
    // feedback. With feedback 0.5 a click returns as 1, 0.5 and 0.25 after d, 2d and 3d, before
    // mix.
    for (size_t i = d; i < s.size(); ++i)
        line[i] = s[i - d] + fb * line[i - d];
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += echo.mix * line[i];
}

// Four feedback delays side by side make the tail, and two short ones in a row then thicken it.
// Only the wet copy passes through them; the dry sound stays and the result is added on top. A
// larger size both lengthens the delays, from half to one and a half times the listed counts, and
// raises the feedback.
void Room(std::vector<float>& s, const Reverb& reverb, int sampleRate) {
    const float scale = float(sampleRate) / 44100.0f * (0.5f + std::clamp(reverb.size, 0.0f, 1.0f));
    const int combDelays[] = {1051, 1171, 1303, 1433};  // samples at 44.1 kHz, far from sharing factors
    const int allpassDelays[] = {523, 397};
    float fb = 0.6f + 0.3f * std::clamp(reverb.size, 0.0f, 1.0f);
    float damp = std::clamp(reverb.damping, 0.0f, 0.95f);
    std::vector<float> wet(s.size(), 0.0f);
    for (int delay : combDelays) {
        size_t d = size_t(float(delay) * scale);
        std::vector<float> buffer(d, 0.0f);
        float low = 0;
        size_t at = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            float out = buffer[at];
            // A low pass inside the feedback path, so high tones lose more on each round and die
            // away first.
            low = out * (1 - damp) + low * damp;
            buffer[at] = s[i] + low * fb;
            wet[i] += out * 0.25f;
            at = (at + 1) % d;
        }
    }
    for (int delay : allpassDelays) {
        size_t d = size_t(float(delay) * scale);
        std::vector<float> buffer(d, 0.0f);
        size_t at = 0;
        for (float& w : wet) {
            float delayed = buffer[at];
            float out = delayed - w;
            buffer[at] = w + delayed * 0.5f;
            w = out;
            at = (at + 1) % d;
        }
    }
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += reverb.mix * wet[i];
}

/// Pulls peaks under the ceiling with a gain that leans in just ahead of them and lets go over 60 ms.
void Limit(std::vector<float>& s, int sampleRate) {
    // Slightly under kPeakCeiling, which leaves room for rounding when Normalise checks the peaks
    // again.
    const float ceiling = DbToGain(kPeakCeiling) * 0.995f;
    size_t n = s.size();
    if (n == 0) return;
    std::vector<float> gain(n);
    for (size_t i = 0; i < n; ++i) {
        float a = std::abs(s[i]);
        gain[i] = a > ceiling ? ceiling / a : 1.0f;
    }
    float attack = 1.0f - 1.0f / (0.0015f * float(sampleRate));
    // Backwards, so that the gain is already falling before a peak arrives. The loop starts at n -
    // 2 and still handles 0 without running the unsigned index below it.
    for (size_t i = n - 1; i-- > 0;)
        gain[i] = std::min(gain[i], 1 - (1 - gain[i + 1]) * attack);
    // The same forwards for the release. Taking the smaller gain means neither pass lifts a sample
    // above what its own peak allows.
    float release = std::exp(-1.0f / (0.06f * float(sampleRate)));
    for (size_t i = 1; i < n; ++i)
        gain[i] = std::min(gain[i], 1 - (1 - gain[i - 1]) * release);
    float peak = 0;
    for (size_t i = 0; i < n; ++i) {
        s[i] *= gain[i];
        peak = std::max(peak, std::abs(s[i]));
    }
    if (peak > ceiling)
        for (float& v : s)
            v *= ceiling / peak;
}

}  // namespace

// Divides the coefficients by a0 here so that Process need not. The past samples stay untouched,
// which lets a sweep move the cutoff in the middle of a sound. The cutoff is kept under half the
// sample rate, where the formulas stop holding, and the floor on resonance avoids a division by
// zero.
void Biquad::Set(FilterKind kind, float cutoff, float resonance, int sampleRate) {
    kind_ = kind;
    float f = std::clamp(cutoff, 10.0f, 0.45f * float(sampleRate));
    float w = kTwoPi * f / float(sampleRate);
    float cs = std::cos(w), alpha = std::sin(w) / (2 * std::max(resonance, 0.1f));
    float a0 = 1 + alpha;
    switch (kind) {
        case FilterKind::LowPass:
            b0_ = (1 - cs) / 2 / a0, b1_ = (1 - cs) / a0, b2_ = b0_;
            break;
        case FilterKind::HighPass:
            b0_ = (1 + cs) / 2 / a0, b1_ = -(1 + cs) / a0, b2_ = b0_;
            break;
        case FilterKind::BandPass:
            b0_ = alpha / a0, b1_ = 0, b2_ = -alpha / a0;
            break;
        case FilterKind::None:
            b0_ = 1, b1_ = b2_ = 0, a0 = 1;
            break;
    }
    a1_ = kind == FilterKind::None ? 0 : -2 * cs / a0;
    a2_ = kind == FilterKind::None ? 0 : (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be overwritten first, or both would end up holding the newest sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

void AddLayer(const Layer& layer, int sampleRate, uint32_t seed, float pitch, float gain, long offset, bool wrap,
              std::vector<float>& out) {
    if (out.empty() || layer.length <= 0) return;
    long n = long(layer.length * float(sampleRate));
    long size = long(out.size());
    float repeatGain = 1, repeatPitch = 1;
    for (int r = 0; r < std::max(1, layer.repeat); ++r) {
        // A new voice restarts phase and filter, and its own seed keeps the noise of one repeat
        // from being a copy of the last.
        LayerVoice voice(layer, sampleRate, seed + uint32_t(r) * 7919u, pitch * repeatPitch);
        long start = offset + long(std::lround((layer.start + float(r) * layer.repeatInterval) * float(sampleRate)));
        float g = gain * layer.gain * repeatGain;
        for (long i = 0; i < n; ++i) {
            float t = float(i) / float(sampleRate);
            float x = float(i) / float(n);
            float v = voice.Sample(t, x) * EnvelopeAt(layer.envelope, t, layer.length);
            if (layer.tremoloDepth > 0)
                v *= 1 - layer.tremoloDepth * 0.5f * (1 - std::cos(kTwoPi * layer.tremoloRate * t));
            long at = start + i;
            // The % operator keeps the sign, so size is added back: -3 in a buffer of 100 becomes
            // 97. A layer longer than the buffer goes round again and adds onto itself.
            if (wrap) at = ((at % size) + size) % size;
            // Skipped only after Sample has run, so a layer that starts before 0 enters with the
            // right phase.
            if (at < 0 || at >= size) continue;
            out[size_t(at)] += v * g;
        }
        repeatGain *= layer.repeatGain;
        repeatPitch *= layer.repeatPitch;
    }
}

void FilterAll(std::vector<float>& samples, FilterKind kind, float cutoff, int sampleRate, bool circular) {
    if (kind == FilterKind::None || cutoff <= 0) return;
    auto run = [&](std::vector<float>& s) {
        Biquad f;
        f.Set(kind, cutoff, 0.707f, sampleRate);
        for (float& v : s)
            v = f.Process(v);
    };
    // The first copy brings the filter to its state at the loop's end, and the second, which is
    // kept, starts from there.
    if (circular)
        Circularly(samples, 2, run);
    else
        run(samples);
}

void ApplyEcho(std::vector<float>& samples, const Echo& echo, int sampleRate, bool circular) {
    if (echo.delay <= 0 || echo.mix <= 0) return;
    if (!circular) return EchoLine(samples, echo, sampleRate);
    float fb = std::clamp(echo.feedback, 0.01f, 0.95f);
    // Time until the echoes are 60 dB down: feedback 0.5 takes about 10 repeats, so 3 s at a delay
    // of 0.3 s. The floor of 0.01 on fb keeps its logarithm finite.
    float tail = echo.delay * std::log(0.001f) / std::log(fb);
    Circularly(samples, CopiesFor(tail, samples.size(), sampleRate),
               [&](std::vector<float>& s) { EchoLine(s, echo, sampleRate); });
}

void ApplyReverb(std::vector<float>& samples, const Reverb& reverb, int sampleRate, bool circular) {
    if (reverb.mix <= 0) return;
    if (!circular) return Room(samples, reverb, sampleRate);
    Circularly(samples, CopiesFor(2.5f, samples.size(), sampleRate),
               [&](std::vector<float>& s) { Room(s, reverb, sampleRate); });
}

void JoinLoop(std::vector<float>& samples, size_t length, size_t fade) {
    // The fade can be no longer than the part beyond length; with nothing there it is 0 and the
    // call only sets the size.
    fade = std::min(fade, samples.size() > length ? samples.size() - length : 0);
    fade = std::min(fade, length);
    for (size_t i = 0; i < fade; ++i) {
        // Sine and cosine weights have squares that add up to 1, which holds the power level when
        // the two parts are unlike, as with noise. The part that follows on from the loop's end
        // fades out while the start fades in.
        float w = (float(i) + 0.5f) / float(fade) * kTwoPi / 4;
        samples[i] = samples[i] * std::sin(w) + samples[length + i] * std::cos(w);
    }
    samples.resize(length);
}

void TrimTail(std::vector<float>& samples, int sampleRate) {
    float peak = 0;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    const float silence = peak * DbToGain(-60);
    size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) <= silence)
        --end;
    // Keeps 10 ms after the last audible sample. Silent input has a threshold of 0 and shrinks to
    // that margin.
    samples.resize(std::min(samples.size(), end + size_t(0.01f * float(sampleRate))));
}

void SoftenEnds(std::vector<float>& samples, int sampleRate) {
    // Each fade takes at most a quarter of the sound, so the two never overlap.
    size_t in = std::min(samples.size() / 4, size_t(0.0005f * float(sampleRate)));
    size_t out = std::min(samples.size() / 4, size_t(0.01f * float(sampleRate)));
    for (size_t i = 0; i < in; ++i)
        samples[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= float(i) / float(out);
}

void Normalise(std::vector<float>& samples, float levelDb, int sampleRate, bool circular) {
    const float target = kTargetLoudness + levelDb;
    // Limiting takes loudness away, so gain and limiter take turns until the level is within 0.2
    // dB and the peaks fit, or five passes are done.
    for (int pass = 0; pass < 5; ++pass) {
        float loudness = LoudnessDb(samples, sampleRate, circular);
        // Silence measures as minus infinity, which would give an infinite gain.
        if (!std::isfinite(loudness)) return;
        if (std::abs(loudness - target) < 0.2f && PeakDb(samples) <= kPeakCeiling) return;
        float g = DbToGain(target - loudness);
        for (float& v : samples)
            v *= g;
        if (PeakDb(samples) <= kPeakCeiling) continue;
        // The middle of three copies has sound on both sides, so the gain also leans in and lets
        // go across the seam.
        if (circular)
            Circularly(
                samples, 3, [&](std::vector<float>& s) { Limit(s, sampleRate); }, 1);
        else
            Limit(samples, sampleRate);
    }
}

}  // namespace art::dsp
