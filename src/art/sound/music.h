#pragma once
// Music as a loop of short patterns: a tiny step sequencer. Instruments are recipe layers played at the pitch of
// each note; tracks give an instrument a line of steps. The loop joins its end to its start, tails included.
//
// A track's notes are one token a step, separated by spaces ("|" between bars is ignored): "." a rest, "-" holds
// the note before, "x" and "X" strike at the instrument's own pitch (softly and hard), a note name such as "a3",
// "c#4" or "eb2" plays that pitch, and "a3+c4+e4" plays them together. A line shorter than the piece repeats.

#include <string>
#include <vector>

#include "art/sound/recipe.h"

namespace art {

struct Instrument {
    std::string name;
    /// Layers tuned so that 440 Hz sounds as the note played; x and X play them as written.
    std::vector<Layer> layers;
    /// Each layer lasts as long as the note is held (plus its release) rather than its own length.
    bool gated = false;
    float gain = 1;

    void Describe(eng::Fields& f);
};

struct Track {
    std::string instrument;
    std::string notes;
    float gain = 1;
    int transpose = 0;  ///< semitones

    void Describe(eng::Fields& f);
};

struct MusicPattern {
    float tempo = 100;  ///< beats a minute
    int stepsPerBeat = 4;
    int steps = 64;   ///< length of the loop
    float level = 0;  ///< dB, as for effects
    int seed = 1;
    Echo echo;
    Reverb reverb;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;

    void Describe(eng::Fields& f);
    double StepSeconds() const { return 60.0 / double(tempo) / double(stepsPerBeat); }
};

/// Frequency of a note name ("a4" is 440 Hz); 0 when it is not one.
float NoteFrequency(const std::string& name);

/// One period of the loop. Unknown instruments and notes are reported in `problems` and left out.
std::vector<float> Render(const MusicPattern& music, int sampleRate, std::vector<std::string>* problems = nullptr);

}  // namespace art
