/*
 * Turns an effect recipe into one buffer of samples through a fixed chain of layers, filters,
 * echo, reverb and loudness. A loop renders a stretch beyond its length and folds it into the
 * start before echo and reverb, which then wrap round the finished period. A one-shot is trimmed
 * before its loudness is set and faded at the ends last.
 */
#include <algorithm>
#include <cmath>

#include "art/sound/dsp.h"
#include "art/sound/recipe.h"

namespace art {
namespace {

/// Seconds until the echo and the room have died away.
float TailSeconds(const EffectRecipe& r) {
    float tail = 0;
    if (r.echo.delay > 0 && r.echo.mix > 0) {
        float fb = std::clamp(r.echo.feedback, 0.01f, 0.95f);
        // Counts echoes down to 0.003: feedback 0.5 takes about 8.4 repeats, so 1.7 s at a delay
        // of 0.2 s.
        tail += r.echo.delay * std::log(0.003f) / std::log(fb);
    }
    if (r.reverb.mix > 0) tail += 0.4f + 1.6f * std::clamp(r.reverb.size, 0.0f, 1.0f);
    return tail;
}

float LayersEnd(const EffectRecipe& r) {
    float end = 0;
    for (const Layer& l : r.layers)
        end = std::max(end, l.End());
    return end;
}

}  // namespace

float Layer::End() const {
    // Three plays of 0.2 s set 0.5 s apart end 2 * 0.5 + 0.2 = 1.2 s after the start.
    return start + float(std::max(0, repeat - 1)) * repeatInterval + length;
}

std::vector<float> Render(const EffectRecipe& recipe, int sampleRate) {
    float seconds = recipe.length > 0 ? recipe.length : LayersEnd(recipe) + TailSeconds(recipe);
    size_t length = size_t(std::max(0.0f, seconds) * float(sampleRate));
    if (length == 0) return {};
    size_t fade = recipe.loop ? std::min(length / 2, size_t(recipe.loopFade * float(sampleRate))) : 0;
    std::vector<float> mix(length + fade, 0.0f);
    for (size_t i = 0; i < recipe.layers.size(); ++i)
        dsp::AddLayer(recipe.layers[i], sampleRate, uint32_t(recipe.seed) * 1000u + uint32_t(i), 1, 1, 0, false, mix);
    dsp::FilterAll(mix, FilterKind::HighPass, recipe.highPass, sampleRate);
    dsp::FilterAll(mix, FilterKind::LowPass, recipe.lowPass, sampleRate);
    if (recipe.loop) dsp::JoinLoop(mix, length, fade);
    dsp::ApplyEcho(mix, recipe.echo, sampleRate, recipe.loop);
    dsp::ApplyReverb(mix, recipe.reverb, sampleRate, recipe.loop);
    // Trimming a loop would change its period.
    if (!recipe.loop) dsp::TrimTail(mix, sampleRate);
    dsp::Normalise(mix, recipe.level, sampleRate, recipe.loop);
    if (!recipe.loop) dsp::SoftenEnds(mix, sampleRate);
    return mix;
}

}  // namespace art
