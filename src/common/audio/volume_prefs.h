#pragma once
// The player's music and effects volumes, stored as preferences and applied to the two buses, so that they hold
// over every source whatever volume its own sound or fade gives it.

namespace eng {
class World;
}

namespace OpenWorldZorv {

class VolumePrefs {
public:
    static constexpr const char* kMusicKey = "MusicVolume";
    static constexpr const char* kSoundKey = "SoundVolume";
    static constexpr float kMusicDefault = 0.2f;
    static constexpr float kSoundDefault = 1.0f;

    /// The stored value in 0..1; a damaged one (not a number) reads as the default.
    static float Music(eng::World& world);
    static float Sound(eng::World& world);
    /// Sets the music and effects buses from the stored values.
    static void Apply(eng::World& world);
};

}  // namespace OpenWorldZorv
