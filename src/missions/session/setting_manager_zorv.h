#pragma once
// The settings panel: three sliders for the music volume, the effects volume and the camera's look speed, each
// stored in the player's preferences as it moves. The volumes are the gains of the music and effects buses, so
// they hold over every source whatever its own volume; the look speed goes out through a content-bound event.

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class UiSlider;
}

namespace OpenWorldZorv {

class SettingManagerZorv final : public eng::Component {
public:
    static constexpr const char* MUSIC_VOL = "MusicVolume";
    static constexpr const char* SOUND_VOL = "SoundVolume";
    static constexpr const char* SENSITIVITY = "Sensitivity";
    static constexpr float kMusicDefault = 0.2f;
    static constexpr float kSoundDefault = 1;
    static constexpr float kSensitivityDefault = 3;

    eng::Ref<eng::UiSlider> musicSlider;
    eng::Ref<eng::UiSlider> soundSlider;
    eng::Ref<eng::UiSlider> sensitivitySlider;
    eng::Bus BgSource = eng::Bus::Music;        ///< The bus the music plays on.
    eng::Bus EffectSource = eng::Bus::Effects;  ///< The bus every effect plays on.
    eng::Ref<eng::Object> audioMixer;           ///< Kept for the scene's wiring; nothing reads it.
    /// Content bindings receive the new sensitivity in place of their own argument.
    eng::Event<float> OnSensitivityChangedEvent;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDestroy() override;

    void LoadSettings();
    void HookSliders();
    /// Sets the music bus alone, storing nothing.
    void ApplyMusic(float value);
    void ApplySound(float value);
    void OnMusicChanged(float value);
    void OnSoundChanged(float value);
    void OnSensitivityChanged(float value);

private:
    void RaiseSensitivity(float value);
    void Unhook();
};

}  // namespace OpenWorldZorv
