/*
 * Mixes the game's sounds through OpenAL, with more plays allowed than there are voices. Each
 * frame EndFrame moves the clips on in its own bookkeeping, ranks the plays by loudness at the
 * listener, gives the voices to the loudest and then sends gain, pitch and position to the device.
 * Since a play's cursor is kept here and not on the device, a play can lose its voice and later
 * take one up again at the right place. Without a device the plays still advance and end, so game
 * code sees the same course of events in silence.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/audio/sound_clip.h"
#include "engine/platform/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

constexpr float kSpeedOfSound = 343;  // m/s
// Upper limit of a voice's gain, set on the source and applied again to the gain computed each
// frame.
constexpr float kMaxGain = 8;

/// Our space is left-handed with z forward; the device's is right-handed with -z forward.
void ToDevice(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// One clip's samples on the device. The life token tells when the clip is gone without touching
// the clip itself; the version tells when its samples have changed.
struct DeviceBuffer {
    std::shared_ptr<LifeToken> life;
    ALuint buffer = 0;
    uint64_t version = 0;
};

}  // namespace

// Owns the OpenAL objects. It becomes the audio's device_ once it has a current context and at
// least one voice; until then its destructor cleans up whatever was opened.
struct Audio::Device {
    struct Voice {
        // A voice is free when its owner is null. Its index in `voices` is what a play stores as
        // its voice.
        ALuint source = 0;
        AudioSource* owner = nullptr;
        uint64_t playId = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 0;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::vector<Voice> voices;
    std::unordered_map<uint64_t, DeviceBuffer> buffers;  ///< By clip instance id.
    std::vector<ALuint> retired;  ///< Copies of samples since replaced, freed once no voice plays them.

    // Sources go first, because a buffer still attached to a source cannot be deleted. The context
    // goes after both, and must be released as current before it is destroyed; the device closes
    // last.
    ~Device() {
        for (Voice& v : voices)
            alDeleteSources(1, &v.source);
        for (auto& [id, b] : buffers)
            alDeleteBuffers(1, &b.buffer);
        if (!retired.empty()) alDeleteBuffers(ALsizei(retired.size()), retired.data());
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    bool OpenDefault() {
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        context = alcCreateContext(device, nullptr);
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        sampleRate = rate;
        return context != nullptr;
    }

    // Opens a device that plays to no speaker: samples come out when RenderLoopback asks for them.
    // Both entry points belong to an extension, so they are looked up at run time, and false is
    // returned if either is absent.
    bool OpenLoopback(int rate) {
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !renderSamples) return false;
        device = openLoopback(nullptr);
        if (!device) return false;
        loopback = true;
        sampleRate = rate;
        // Plain stereo panning, no head model: what the tests measure is the pan and the fade.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     rate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        context = alcCreateContext(device, attributes);
        return context != nullptr;
    }

    // A device may offer fewer sources than wanted; the first failure ends the loop and the voices
    // made so far are kept.
    void MakeVoices(int wanted) {
        for (int i = 0; i < wanted; ++i) {
            ALuint source = 0;
            // Clears any earlier error, so that the check below speaks of alGenSources alone.
            alGetError();
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;
            // The default maximum gain is 1, which would cut off louder plays.
            alSourcef(source, AL_MAX_GAIN, kMaxGain);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
            voices.push_back({source});
        }
    }

    /// The clip's samples on the device, uploaded once for each version of them.
    ALuint BufferFor(const SoundClip& clip) {
        // Creates an empty entry for a clip not seen before; its buffer of 0 leads to an upload
        // below.
        DeviceBuffer& b = buffers[clip.InstanceId()];
        if (b.buffer && b.version == clip.version()) return b.buffer;
        // A buffer that a voice still plays cannot be refilled: the new samples get a buffer of their own.
        if (b.buffer) retired.push_back(b.buffer);
        alGenBuffers(1, &b.buffer);
        b.life = clip.Life();
        b.version = clip.version();
        ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(b.buffer, format, clip.samples().data(), ALsizei(clip.samples().size() * sizeof(int16_t)),
                     clip.sampleRate());
        return b.buffer;
    }

    /// Frees the copies of clips that no longer exist or have new samples, once no voice plays them.
    void ForgetOldBuffers() {
        // The iterator moves on by itself only when nothing is erased; erase already returns the
        // next entry.
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.life && !it->second.life->alive) {
                retired.push_back(it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
        // Deleting fails while a voice still holds the buffer; such a buffer stays in the list and
        // is tried again at a later call. The first alGetError drops old errors that would pass
        // for a failure here.
        std::erase_if(retired, [](ALuint buffer) {
            alGetError();
            alDeleteBuffers(1, &buffer);
            return alGetError() == AL_NO_ERROR;
        });
    }
};

Audio::Audio(AudioOptions options) : options_(options) {
    if (options_.device == AudioOptions::Device::None) return;
    // The library's own complaints would repeat ours; a setting made by hand still wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    auto device = std::make_unique<Device>();
    bool opened = options_.device == AudioOptions::Device::Loopback ? device->OpenLoopback(options_.loopbackSampleRate)
                                                                    : device->OpenDefault();
    // Returning here destroys the local device and leaves device_ null, which the other methods
    // take as playing silently.
    if (!opened || !alcMakeContextCurrent(device->context)) {
        log::Warning("[Audio] No sound device could be opened; the game plays silently");
        return;
    }
    alDistanceModel(AL_NONE);  // distance fades are ours, so that every roll-off is exact
    alDopplerFactor(0);        // and so is the doppler shift, which differs per source
    device->MakeVoices(std::max(0, options_.maxVoices));
    if (device->voices.empty()) {
        log::Warning("[Audio] The sound device gave no voices; the game plays silently");
        return;
    }
    device_ = std::move(device);
}

// Sources that outlive the audio must not keep a pointer to it.
Audio::~Audio() {
    for (AudioSource* s : sources_)
        s->audio_ = nullptr;
}

bool Audio::hasDevice() const {
    return device_ != nullptr;
}

int Audio::voiceCount() const {
    return device_ ? int(device_->voices.size()) : 0;
}

int Audio::voicesInUse() const {
    if (!device_) return 0;
    return int(std::count_if(device_->voices.begin(), device_->voices.end(),
                             [](const Device::Voice& v) { return v.owner != nullptr; }));
}

int Audio::sampleRate() const {
    return device_ ? device_->sampleRate : 0;
}

// Negative, infinite and NaN volumes become 0. There is no upper limit here; the gain of a voice
// is capped later.
void Audio::SetBusVolume(Bus bus, float volume) {
    busVolumes_[int(bus)] = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
}

// The flag is kept even without a device, since EndFrame uses it to hold the plays still.
void Audio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!device_) return;
    // Only what was paused goes on: a voice that had played out would start its clip again.
    for (Device::Voice& v : device_->voices) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(v.source);
        if (!paused && state == AL_PAUSED) alSourcePlay(v.source);
    }
}

void Audio::SetListener(Transform* listener) {
    listener_.Reset(listener);
}

// Writes interleaved stereo floats, so `out` needs room for 2 * frames values: 480 frames fill
// 960.
bool Audio::RenderLoopback(float* out, int frames) {
    if (!device_ || !device_->loopback || frames < 0) return false;
    device_->renderSamples(device_->device, out, frames);
    return true;
}

// Sources are not owned. Registering one twice has no effect, so its plays are not advanced or
// ranked twice.
void Audio::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

// The voices must be given back first, as they point to the source as their owner.
void Audio::Unregister(AudioSource& source) {
    for (AudioSource::Playing& p : source.plays_)
        Release(p);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

// Takes the voice from a play but keeps its cursor, so the play can go on later. Calling it for a
// play without a voice does nothing.
void Audio::Release(AudioSource::Playing& play) {
    if (play.voice < 0) return;
    if (device_) {
        Device::Voice& v = device_->voices[size_t(play.voice)];
        alSourceStop(v.source);
        // Detaching the buffer allows ForgetOldBuffers to delete it.
        alSourcei(v.source, AL_BUFFER, 0);
        v.owner = nullptr;
        v.playId = 0;
    }
    play.voice = -1;
}

// The order matters: finished plays go before ranking, so they compete for no voice, and
// UpdateVoices follows AssignVoices, so a voice just started gets its gain, pitch and looping in
// the same frame. Unscaled time keeps sounds at their own speed when game time is slowed.
void Audio::EndFrame(World& world) {
    float dt = paused_ ? 0.0f : world.time().unscaledDeltaTime;
    // Done even when paused, with dt 0, so that the listener's last position stays current and a
    // move made during the pause gives no burst of speed afterwards.
    Listener listener = FindListener(world, dt);
    if (paused_) return;
    AdvancePlays(dt);
    UpdateVelocities(dt);
    if (!device_) return;
    AssignVoices(RankPlays(listener));
    UpdateVoices(listener);
    if (world.time().frameCount % 600 == 0) device_->ForgetOldBuffers();
}

// A listener set by SetListener comes first, then the lookup, if there is one. With neither, the
// default Listener is used.
Audio::Listener Audio::FindListener(World& world, float dt) {
    Transform* t = listener_.Get();
    if (!t && listenerLookup_) t = listenerLookup_(world);
    Listener l;
    if (t) {
        l.position = t->position();
        l.forward = t->forward();
        l.up = t->up();
    }
    // Needs an earlier position and a positive dt, which rules out a jump on the first frame and a
    // division by zero.
    if (hasListenerPosition_ && dt > 0) l.velocity = (l.position - lastListenerPosition_) / dt;
    lastListenerPosition_ = l.position;
    hasListenerPosition_ = true;
    return l;
}

/// Moves every clip on by the frame (at its pitch) and ends the one-shots that have played out. A play started
/// this frame begins at its first sample.
void Audio::AdvancePlays(float dt) {
    for (AudioSource* s : sources_) {
        auto& plays = s->plays_;
        for (size_t i = 0; i < plays.size();) {
            AudioSource::Playing& p = plays[i];
            double length = p.clip->length();
            // Only the source's main play can loop; the others end once through.
            bool loops = p.main && s->loop;
            if (p.fresh) {
                p.fresh = false;
            } else {
                // The cursor is in seconds of the clip: at pitch 2, a frame of 0.016 s moves it by
                // 0.032 s. The floor of 0.01 keeps it moving at zero or negative pitch, so a
                // one-shot still ends.
                p.cursor += double(dt) * std::max(0.01f, s->pitch);
            }
            if (p.cursor >= length) {
                // The remainder keeps the loop in time: a cursor of 4.5 in a clip of 2 s becomes
                // 0.5. A clip of no length is ended even when looping, since there is nothing to
                // wrap around.
                if (loops && length > 0) {
                    p.cursor = std::fmod(p.cursor, length);
                } else {
                    // The voice is returned before the play is erased, as the play holds the only
                    // index to it. The loop index stays put, because the next play moves into this
                    // place.
                    Release(p);
                    plays.erase(plays.begin() + long(i));
                    continue;
                }
            }
            ++i;
        }
    }
}

// Speed comes from the change in position: 0.5 m in 0.02 s is 25 m/s. A source seen for the first
// time has speed 0.
void Audio::UpdateVelocities(float dt) {
    for (AudioSource* s : sources_) {
        Vec3 position = s->transform().position();
        s->velocity_ = s->hasLastPosition_ && dt > 0 ? (position - s->lastPosition_) / dt : Vec3(0);
        s->lastPosition_ = position;
        s->hasLastPosition_ = true;
    }
}

/// Every play with its loudness at the listener, loudest first; among equals the older first.
std::vector<Audio::Candidate> Audio::RankPlays(const Listener& listener) const {
    std::vector<Candidate> ranked;
    for (AudioSource* s : sources_) {
        // Must match the gain in UpdateVoices, or plays would be ranked by something other than
        // what is heard.
        float base = s->volume * busVolume(s->bus) * s->DistanceGain(listener.position);
        for (size_t i = 0; i < s->plays_.size(); ++i)
            ranked.push_back({s, i, base * s->plays_[i].volumeScale, s->plays_[i].id});
    }
    // Ordering equals by id keeps the result the same from frame to frame, so equally loud plays
    // do not trade voices.
    std::sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) {
        return a.loudness != b.loudness ? a.loudness > b.loudness : a.id < b.id;
    });
    return ranked;
}

/// The loudest audible plays hold the voices; the others give theirs up and wait.
void Audio::AssignVoices(const std::vector<Candidate>& ranked) {
    // With 4 voices and loudness 0.9, 0.4 and 0, this starts at 3 and the loop below lowers it to
    // 2: silent plays take no voice even when some are free.
    size_t winners = std::min(ranked.size(), device_->voices.size());
    while (winners > 0 && ranked[winners - 1].loudness <= 0)
        --winners;
    // Losers must let go before the winners look for voices. After this, voices are held by
    // winners alone, and there are no more winners than voices, so the search below always finds a
    // free one.
    for (size_t i = winners; i < ranked.size(); ++i)
        Release(ranked[i].source->plays_[ranked[i].play]);
    auto& voices = device_->voices;
    size_t next = 0;
    for (size_t i = 0; i < winners; ++i) {
        AudioSource::Playing& p = ranked[i].source->plays_[ranked[i].play];
        // A winner that already has a voice plays on without a restart.
        if (p.voice >= 0) continue;
        // `next` never needs to go back: voices behind it are all owned, including those handed
        // out in this loop.
        while (voices[next].owner)
            ++next;
        Device::Voice& v = voices[next];
        v.owner = ranked[i].source;
        v.playId = p.id;
        p.voice = int(next);
        alSourcei(v.source, AL_BUFFER, ALint(device_->BufferFor(*p.clip)));
        // Starts where the play has got to: 0.5 s into a clip of 44100 Hz is sample 22050.
        alSourcei(v.source, AL_SAMPLE_OFFSET, ALint(p.cursor * p.clip->sampleRate()));
        alSourcePlay(v.source);
    }
}

// Sends the listener and every play that holds a voice to the device, so changes to volume, pitch
// or looping are heard from the next frame's end.
void Audio::UpdateVoices(const Listener& listener) {
    ALfloat position[3], velocity[3], orientation[6];
    ToDevice(listener.position, position);
    ToDevice(listener.velocity, velocity);
    // The orientation is six numbers: forward in the first three, up in the last three.
    ToDevice(listener.forward, orientation);
    ToDevice(listener.up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_VELOCITY, velocity);
    alListenerfv(AL_ORIENTATION, orientation);
    for (AudioSource* s : sources_) {
        float gain = s->volume * busVolume(s->bus) * s->DistanceGain(listener.position);
        float pitch = PlayPitch(*s, listener);
        // A source that is not spatial sits at zero relative to the listener, so it stays put
        // however the listener moves.
        ALfloat at[3] = {0, 0, 0};
        if (s->spatial) ToDevice(s->transform().position(), at);
        for (const AudioSource::Playing& p : s->plays_) {
            if (p.voice < 0) continue;
            ALuint source = device_->voices[size_t(p.voice)].source;
            alSourcef(source, AL_GAIN, std::min(kMaxGain, gain * p.volumeScale));
            alSourcef(source, AL_PITCH, pitch);
            alSourcei(source, AL_LOOPING, p.main && s->loop ? AL_TRUE : AL_FALSE);
            alSourcei(source, AL_SOURCE_RELATIVE, s->spatial ? AL_FALSE : AL_TRUE);
            alSourcefv(source, AL_POSITION, at);
        }
    }
}

/// The source's pitch, shifted by the speeds of source and listener along the line between them.
float Audio::PlayPitch(const AudioSource& s, const Listener& listener) const {
    float pitch = std::clamp(s.pitch, 0.01f, 8.0f);
    if (!s.spatial || s.dopplerLevel <= 0) return pitch;
    Vec3 toListener = listener.position - s.transform().position();
    float distance = Length(toListener);
    // With both at the same point there is no direction to measure speed along.
    if (distance <= kEpsilon) return pitch;
    Vec3 dir = toListener / distance;
    // Holding both speeds to 0.9 of the speed of sound (308.7 m/s) keeps the numerator and divisor
    // below at 34.3 or more, so the shift stays positive and finite.
    float limit = kSpeedOfSound * 0.9f;
    float listenerSpeed = std::clamp(Dot(listener.velocity, dir) * s.dopplerLevel, -limit, limit);
    float sourceSpeed = std::clamp(Dot(s.velocity_, dir) * s.dopplerLevel, -limit, limit);
    // Speeds count positive along the line from source to listener. A source coming nearer at 34.3
    // m/s to a still listener gives 343 / 308.7, about 1.11 times the pitch; a listener moving
    // away lowers it.
    float shift = (kSpeedOfSound - listenerSpeed) / (kSpeedOfSound - sourceSpeed);
    return std::clamp(pitch * shift, 0.01f, 8.0f);
}

}  // namespace eng
