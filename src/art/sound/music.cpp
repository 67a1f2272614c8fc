/*
 * Plays a text pattern into a loop of samples. Each track's line is split into tokens and read one
 * token per step into notes, and each note mixes its instrument's layers into a buffer one period
 * long, with overruns wrapped to the start. Filter, echo, reverb and loudness then treat that
 * buffer as a circle. Unknown instruments and unreadable tokens are skipped, and reported if the
 * caller gives a list.
 */
#include "art/sound/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "art/sound/dsp.h"

namespace art {
namespace {

constexpr float kSoftHit = 0.6f;

struct Note {
    int step = 0;
    int held = 1;
    float pitch = 1;  ///< times the instrument's tuning
    float velocity = 1;
};

// Bar lines take no time: "a3 | c4" is two steps.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string t;
    while (in >> t)
        if (t != "|") tokens.push_back(t);
    return tokens;
}

/// Splits "a3+c4" into its notes; false when any part is not a note.
bool Pitches(const std::string& token, std::vector<Note>& out, int step) {
    if (token == "x" || token == "X") {
        out.push_back({step, 1, 1, token == "X" ? 1.0f : kSoftHit});
        return true;
    }
    std::istringstream in(token);
    std::string part;
    while (std::getline(in, part, '+')) {
        float f = NoteFrequency(part);
        if (f <= 0) return false;
        // Pitch is a ratio to a4: a3 is 220 / 440 = 0.5. An "x" therefore sounds the same as a4,
        // only softer.
        out.push_back({step, 1, f / 440.0f, 1});
    }
    return true;
}

std::vector<Note> ReadTrack(const Track& track, int steps, std::vector<std::string>* problems) {
    std::vector<std::string> tokens = Tokens(track.notes);
    std::vector<Note> notes;
    if (tokens.empty()) return notes;
    size_t sounding = 0, soundingEnd = 0;  // the notes begun at the last strike: [sounding, soundingEnd)
    int leadingHolds = 0;
    bool struck = false;
    std::vector<std::string> bad;
    for (int step = 0; step < steps; ++step) {
        // A line shorter than the pattern starts over, and a longer one is cut off.
        const std::string& t = tokens[size_t(step) % tokens.size()];
        if (t == "-") {
            for (size_t i = sounding; i < soundingEnd; ++i)
                ++notes[i].held;
            // In a four-step line "- - a3 -" these are the first two holds; a3 gets them at the
            // end, for 1 + 1 + 2 = 4 steps.
            if (!struck) ++leadingHolds;
            continue;
        }
        struck = true;
        // Leaves the range empty, so holds after a rest or an unreadable token lengthen nothing.
        sounding = soundingEnd = notes.size();
        if (t == ".") continue;
        if (!Pitches(t, notes, step)) {
            // Drops the notes a chord added before its unreadable part.
            notes.resize(sounding);
            if (std::find(bad.begin(), bad.end(), t) == bad.end()) bad.push_back(t);
            continue;
        }
        soundingEnd = notes.size();
    }
    // Holds at the start of the loop carry on the notes still sounding at its end.
    for (size_t i = sounding; i < soundingEnd; ++i)
        notes[i].held += leadingHolds;
    if (problems)
        for (const std::string& t : bad)
            problems->push_back("'" + t + "' in the line for " + track.instrument + " is not a note");
    float transpose = std::pow(2.0f, float(track.transpose) / 12.0f);
    for (Note& n : notes)
        n.pitch *= transpose;
    return notes;
}

const Instrument* FindInstrument(const MusicPattern& music, const std::string& name) {
    for (const Instrument& i : music.instruments)
        if (i.name == name) return &i;
    return nullptr;
}

}  // namespace

float NoteFrequency(const std::string& name) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2) return 0;
    char letter = char(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') return 0;
    int semitone = kSemitones[letter - 'a'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone, ++i;
    } else if (name[i] == 'b' && i + 1 < name.size()) {
        --semitone, ++i;
    }
    // Exactly one octave digit must be left, so "c" and "c10" both give 0.
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])) || i + 1 != name.size()) return 0;
    int octave = name[i] - '0';
    // a4 gives 12 * 5 + 9 = 69, the MIDI number of 440 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

std::vector<float> Render(const MusicPattern& music, int sampleRate, std::vector<std::string>* problems) {
    double step = music.StepSeconds() * sampleRate;
    size_t length = size_t(std::lround(step * music.steps));
    if (length == 0 || music.tempo <= 0) return {};
    std::vector<float> mix(length, 0.0f);
    uint32_t seed = uint32_t(music.seed) * 7777u;
    for (const Track& track : music.tracks) {
        const Instrument* instrument = FindInstrument(music, track.instrument);
        if (!instrument) {
            if (problems) problems->push_back("no instrument named '" + track.instrument + "'");
            continue;
        }
        for (const Note& note : ReadTrack(track, music.steps, problems)) {
            // Rounded from the exact step each time, so that errors do not add up along the loop.
            long offset = std::lround(step * note.step);
            // A copy, since a gated note sets its own length.
            for (Layer layer : instrument->layers) {
                // The release is added on top of the held steps, so it begins just when the hold
                // ends.
                if (instrument->gated) layer.length = float(note.held * music.StepSeconds()) + layer.envelope.release;
                float gain = track.gain * instrument->gain * note.velocity;
                // A new seed for each layer of each note varies the noise, while the running order
                // keeps it the same on every render.
                dsp::AddLayer(layer, sampleRate, ++seed, note.pitch, gain, offset, true, mix);
            }
        }
    }
    dsp::FilterAll(mix, FilterKind::HighPass, 30, sampleRate, true);
    dsp::ApplyEcho(mix, music.echo, sampleRate, true);
    dsp::ApplyReverb(mix, music.reverb, sampleRate, true);
    dsp::Normalise(mix, music.level, sampleRate, true);
    return mix;
}

}  // namespace art
