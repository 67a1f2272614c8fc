#pragma once
// A sound effect: a few interchangeable clips and how to play them. One clip is picked at random for each play.

#include <vector>

#include "engine/data/asset.h"
#include "engine/math/math.h"

namespace eng {
class AudioSource;
class Random;
class SoundClip;
}  // namespace eng

namespace OpenWorldZorv {

class Sound : public eng::Asset {
public:
    void Describe(eng::Fields& f) override;

    const std::vector<eng::SoundClip*>& Clips() const { return _clips; }
    float Volume() const { return _volume; }
    float Pitch() const { return _pitch; }
    float PitchRandom() const { return _pitchRandom; }
    float DopplerLevel() const { return _dopplerLevel; }
    bool EnableCustomRolloff() const { return _enableCustomRolloff; }
    const std::vector<eng::Vec2>& CustomRolloffCurve() const { return _customRolloffCurve; }

    /// Any one of the clips, each as likely; nullptr when there are none.
    eng::SoundClip* GetRandomClip(eng::Random& random) const;
    /// Volume, a varied pitch, doppler and roll-off. A pooled source plays many sounds, so a sound without a
    /// curve of its own puts back the usual roll-off rather than keep the last one's.
    void SetupAudioSource(eng::AudioSource& source, eng::Random& random) const;

private:
    std::vector<eng::SoundClip*> _clips;
    float _volume = 1;
    float _pitch = 1;
    float _pitchRandom = 0;  ///< Each play's pitch lies within this of _pitch.
    float _dopplerLevel = 0;
    bool _enableCustomRolloff = false;
    std::vector<eng::Vec2> _customRolloffCurve;  ///< (distance m, volume) keys.
};

}  // namespace OpenWorldZorv
