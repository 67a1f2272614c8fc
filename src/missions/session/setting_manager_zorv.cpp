/*
 * Loads three player settings from the preferences, shows them on sliders and puts them into
 * effect. At start the stored values reach the sliders first and listeners are attached
 * afterwards. From then on a slider move runs its change handler, which stores the value and
 * passes it on: volumes to an audio bus, sensitivity to an event. Destruction detaches the
 * listeners again.
 */
#include "missions/session/setting_manager_zorv.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/data/fields.h"
#include "engine/platform/prefs.h"
#include "engine/scene/binding.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_slider.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<SettingManagerZorv> registration("SettingManagerZorv");

/// A stored value that is not a number reads as the default.
float Stored(eng::World& world, const char* key, float fallback) {
    float value = world.prefs().GetFloat(key, fallback);
    // Infinities are rejected along with NaN, but the range is not checked: a stored 7 comes back
    // as 7.
    return std::isfinite(value) ? value : fallback;
}
}  // namespace

void SettingManagerZorv::Describe(eng::Fields& f) {
    f("musicSlider", musicSlider);
    f("soundSlider", soundSlider);
    f("sensitivitySlider", sensitivitySlider);
    f("BgSource", BgSource);
    f("EffectSource", EffectSource);
    f("audioMixer", audioMixer);
    f("OnSensitivityChangedEvent", OnSensitivityChangedEvent);
    f.Method("LoadSettings", &SettingManagerZorv::LoadSettings);
    f.Method("ApplyMusic", &SettingManagerZorv::ApplyMusic);
    f.Method("ApplySound", &SettingManagerZorv::ApplySound);
    f.Method("OnMusicChanged", &SettingManagerZorv::OnMusicChanged);
    f.Method("OnSoundChanged", &SettingManagerZorv::OnSoundChanged);
    f.Method("OnSensitivityChanged", &SettingManagerZorv::OnSensitivityChanged);
}

void SettingManagerZorv::OnStart() {
    LoadSettings();
    HookSliders();
}

void SettingManagerZorv::OnDestroy() {
    Unhook();
}

void SettingManagerZorv::LoadSettings() {
    const float music = Stored(world(), MUSIC_VOL, kMusicDefault);
    const float sound = Stored(world(), SOUND_VOL, kSoundDefault);
    const float sensitivity = Stored(world(), SENSITIVITY, kSensitivityDefault);
    // The listeners are not there yet, so putting the values in stores nothing.
    if (musicSlider) musicSlider->SetValue(music);
    if (soundSlider) soundSlider->SetValue(sound);
    if (sensitivitySlider) sensitivitySlider->SetValue(sensitivity);
    // The volumes are applied directly because the sliders have no listeners yet and may not be
    // set at all.
    ApplyMusic(music);
    ApplySound(sound);
    // Unlike the volumes, this goes through the change handler, because the event has to be raised
    // at start. It also writes the value back, so a first run stores 3 for the sensitivity while
    // both volume keys stay unwritten.
    OnSensitivityChanged(sensitivity);
}

void SettingManagerZorv::HookSliders() {
    // Detaching first keeps a repeated call from running a handler twice for one slider move.
    Unhook();
    if (musicSlider) musicSlider->OnValueChanged.Add(this, &SettingManagerZorv::OnMusicChanged);
    if (soundSlider) soundSlider->OnValueChanged.Add(this, &SettingManagerZorv::OnSoundChanged);
    if (sensitivitySlider) sensitivitySlider->OnValueChanged.Add(this, &SettingManagerZorv::OnSensitivityChanged);
}

void SettingManagerZorv::Unhook() {
    if (musicSlider) musicSlider->OnValueChanged.Remove(this, &SettingManagerZorv::OnMusicChanged);
    if (soundSlider) soundSlider->OnValueChanged.Remove(this, &SettingManagerZorv::OnSoundChanged);
    if (sensitivitySlider) sensitivitySlider->OnValueChanged.Remove(this, &SettingManagerZorv::OnSensitivityChanged);
}

void SettingManagerZorv::ApplyMusic(float value) {
    // BgSource names a bus, not a single source. Without an audio module the call does nothing.
    if (auto* audio = world().module<eng::Audio>()) audio->SetBusVolume(BgSource, value);
}

void SettingManagerZorv::ApplySound(float value) {
    if (auto* audio = world().module<eng::Audio>()) audio->SetBusVolume(EffectSource, value);
}

void SettingManagerZorv::OnMusicChanged(float value) {
    // Storing comes before applying and does not depend on the audio module, so the choice is kept
    // even when no bus can be set.
    world().prefs().SetFloat(MUSIC_VOL, value);
    ApplyMusic(value);
}

void SettingManagerZorv::OnSoundChanged(float value) {
    world().prefs().SetFloat(SOUND_VOL, value);
    ApplySound(value);
}

void SettingManagerZorv::OnSensitivityChanged(float value) {
    world().prefs().SetFloat(SENSITIVITY, value);
    RaiseSensitivity(value);
}

void SettingManagerZorv::RaiseSensitivity(float value) {
    // A content binding carries one fixed argument; here each is handed the new value in its place.
    std::vector<eng::EventBinding> bound = std::move(OnSensitivityChangedEvent.bindings);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before Raise
    // relies on it.
    OnSensitivityChangedEvent.bindings.clear();
    for (const eng::EventBinding& binding : bound) {
        // The copy takes the new value, leaving the fixed argument in the original binding
        // untouched.
        eng::EventBinding withValue = binding;
        withValue.argument = eng::Value(double(value));
        eng::Invoke(withValue);
    }
    // With the binding list empty, this reaches the listeners added in code and does not invoke
    // the content bindings a second time with their own arguments.
    OnSensitivityChangedEvent.Raise(value);
    OnSensitivityChangedEvent.bindings = std::move(bound);
}

}  // namespace OpenWorldZorv
