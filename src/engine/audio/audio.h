#pragma once
// The sound module: one output device, the listener, the voices, and the music and effects buses.
//
// Every AudioSource may play; the device has a limited number of voices, handed each frame to the loudest sounds
// at the listener. A sound without a voice goes on in silence and is heard again, at the right place in its clip,
// once it is loud enough. Time in clips runs with real time, so sound goes on while the game is paused; a run
// without a device (headless, or no sound card) keeps exactly the same clocks, silently.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/math/math.h"
#include "engine/scene/module.h"
#include "engine/scene/ref.h"

namespace eng {

class Transform;

struct AudioOptions {
    enum class Device {
        None,      ///< Silent: no device is opened.
        Default,   ///< The system's output; when there is none, silent with one log line.
        Loopback,  ///< Rendered on request into a buffer (tests).
    };
    Device device = Device::None;
    int maxVoices = 32;  ///< Fewer when the device has fewer.
    int loopbackSampleRate = 48000;
};

class Audio final : public Module {
public:
    explicit Audio(AudioOptions options = {});
    ~Audio() override;
    std::string_view ModuleName() const override { return "Audio"; }
    void EndFrame(World& world) override;

    /// A device is open and sound is heard.
    bool hasDevice() const;
    /// Voices the device gave us (0 when silent).
    int voiceCount() const;
    int voicesInUse() const;

    /// Paused, every sound holds its place in its clip and the device is silent; unpaused, each goes on from there.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    float busVolume(Bus bus) const { return busVolumes_[int(bus)]; }
    void SetBusVolume(Bus bus, float volume);

    /// The ears: this transform when set; otherwise what the lookup gives (the main camera); otherwise the origin.
    void SetListener(Transform* listener);
    void SetListenerLookup(std::function<Transform*(World&)> lookup) { listenerLookup_ = std::move(lookup); }

    /// Loopback device only: renders `frames` stereo frames, interleaved left and right, into `out`.
    bool RenderLoopback(float* out, int frames);
    int sampleRate() const;

private:
    friend class AudioSource;
    struct Device;
    struct Listener {
        Vec3 position{0};
        Vec3 forward = kForward;
        Vec3 up = kUp;
        Vec3 velocity{0};
    };
    struct Candidate {
        AudioSource* source;
        size_t play;
        float loudness;
        uint64_t id;
    };

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    /// Gives the play's voice back, silencing it.
    void Release(AudioSource::Playing& play);
    uint64_t NextPlayId() { return ++playIds_; }

    Listener FindListener(World& world, float dt);
    void AdvancePlays(float dt);
    void UpdateVelocities(float dt);
    std::vector<Candidate> RankPlays(const Listener& listener) const;
    void AssignVoices(const std::vector<Candidate>& ranked);
    void UpdateVoices(const Listener& listener);
    float PlayPitch(const AudioSource& source, const Listener& listener) const;

    AudioOptions options_;
    std::unique_ptr<Device> device_;
    std::vector<AudioSource*> sources_;
    float busVolumes_[2] = {1, 1};
    bool paused_ = false;
    Ref<Transform> listener_;
    std::function<Transform*(World&)> listenerLookup_;
    Vec3 lastListenerPosition_{0};
    bool hasListenerPosition_ = false;
    uint64_t playIds_ = 0;
};

}  // namespace eng
