#pragma once
// A sound on a transform: its clip, loudness, pitch and how it fades with distance. It may also play any number of
// overlapping one-shots. Sources need the Audio module; how many of them are heard at once is the module's concern.

#include <cstdint>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class SoundClip;
class Audio;

/// The mix a source belongs to; each has a volume of its own (the music and effects settings).
enum class Bus { Effects, Music };
constexpr auto EnumNames(Bus) {
    return NameList("Effects", "Music");
}

/// How a spatial source's volume falls between minDistance and maxDistance.
enum class Rolloff {
    Logarithmic,  ///< minDistance / distance, held from maxDistance on.
    Linear,       ///< 1 at minDistance down to 0 at maxDistance.
    Custom,       ///< rolloffCurve: (distance m, volume) keys, joined by straight lines.
};
constexpr auto EnumNames(Rolloff) {
    return NameList("Logarithmic", "Linear", "Custom");
}

class AudioSource : public Component {
public:
    SoundClip* clip = nullptr;
    Bus bus = Bus::Effects;
    float volume = 1;   ///< Linear gain.
    float pitch = 1;    ///< Playback rate; 2 is an octave up and twice as fast.
    bool loop = false;  ///< The main clip starts over at its end.
    bool playOnEnable = false;
    bool spatial = false;    ///< Placed at the transform and faded with distance; otherwise flat, as if in the ear.
    float minDistance = 1;   ///< m; full volume within.
    float maxDistance = 50;  ///< m
    Rolloff rolloff = Rolloff::Logarithmic;
    std::vector<Vec2> rolloffCurve;
    float dopplerLevel = 0;  ///< 0 keeps the pitch whatever the speeds; 1 is the natural shift.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts the clip from its beginning (again, if it was playing). Nothing while inactive or disabled.
    void Play();
    /// Ends the main clip and every one-shot.
    void Stop();
    /// Plays `sound` once beside whatever plays already, with this source's settings times `volumeScale`.
    void PlayOneShot(SoundClip* sound, float volumeScale = 1);
    /// The main clip is playing (one-shots aside).
    bool isPlaying() const;
    /// Seconds into the main clip; 0 when it is not playing.
    double time() const;
    /// Sounds this source is playing, the main clip included.
    int playingCount() const { return int(plays_.size()); }
    /// How many of them are heard now; the rest wait silently for a free voice.
    int voicedCount() const;

    /// Volume at `listener` from distance alone (1 for a flat source).
    float DistanceGain(Vec3 listener) const;

private:
    friend class Audio;

    struct Playing {
        SoundClip* clip = nullptr;
        uint64_t id = 0;
        double cursor = 0;  ///< Seconds into the clip.
        float volumeScale = 1;
        bool main = false;
        bool fresh = true;  ///< Started this frame: its time has not begun to run.
        int voice = -1;
    };

    void AddPlay(SoundClip* sound, float volumeScale, bool main);

    Audio* audio_ = nullptr;
    std::vector<Playing> plays_;
    Vec3 lastPosition_{0};
    Vec3 velocity_{0};
    bool hasLastPosition_ = false;
};

}  // namespace eng
