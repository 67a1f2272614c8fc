#pragma once
// One-shot UI sounds: on one shared source, where a sound is dropped while another still plays unless it overrides
// it, or on a source of its own that is thrown away after the sound.

namespace eng {
class SoundClip;
class World;
}  // namespace eng

namespace QM_Util {

class QMAudioUtil {
public:
    static constexpr const char* kSourceName = "QM Audio Source";

    /// Plays clip on the shared source, made on first use and again after its scene is gone. While the source
    /// plays, the call is dropped unless overridePlayingAudio cuts the sound that plays. No clip: nothing.
    static void PlaySfx(eng::World& world, eng::SoundClip* clip, bool overridePlayingAudio);
    /// Plays clip on a new source destroyed clip length + 1 s of game time later. No clip: nothing.
    static void PlaySfxNew(eng::World& world, eng::SoundClip* clip);
};

}  // namespace QM_Util
