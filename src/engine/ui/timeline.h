#pragma once
// A cutscene's timeline: a camera track and actor tracks that move transforms through keyed poses, and calls at
// set times, over game time. It starts when its object is enabled (playOnEnable) or when Play is called.
//
//   "Timeline": {"duration": 6,
//     "camera": {"target": "ShotCamera", "keys": [{"time": 0, "position": [0, 2, -6]}, {"time": 6, ...}]},
//     "actors": [{"target": "Boss", "keys": [...]}],
//     "markers": [{"time": 2.5, "name": "Roar"}],
//     "OnMarker": [{"target": "Boss", "component": "BossIntro", "method": "Play"}]}
//
// Between keys a pose is eased (smooth) or linear; before the first key and after the last it holds.
// A marker's call runs once, in time order, when play passes its time; skipping jumps to the end poses
// without running the calls skipped over.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {

class Fields;

struct TimelineKey {
    float time = 0;  ///< Seconds from the start.
    Vec3 position{0};
    Vec3 rotation{0};  ///< Euler degrees.
    void Describe(Fields& f);
};

struct TimelineTrack {
    Ref<Transform> target;
    std::vector<TimelineKey> keys;  ///< In time order.
    bool smooth = true;
    bool local = false;  ///< Poses relative to the target's parent.
    void Describe(Fields& f);
    /// The pose at `time`; false without keys.
    bool Sample(float time, Vec3& position, Quat& rotation) const;
};

struct TimelineMarker {
    float time = 0;
    std::string name;
    void Describe(Fields& f);
};

class Timeline final : public Component {
public:
    float duration = 5;  ///< Seconds of game time.
    bool playOnEnable = true;
    TimelineTrack camera;
    std::vector<TimelineTrack> actors;
    std::vector<TimelineMarker> markers;
    Event<std::string> OnMarker;  ///< With the marker's name.
    Event<> OnFinished;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnLateUpdate() override;

    /// From the start; while playing it starts over.
    void Play();
    /// Stops where it is; nothing more runs.
    void Stop();
    /// To the end poses at once, then finished; the calls not yet reached are not run.
    void Skip();
    /// A call from code at `time`, beside the markers.
    void AddCall(float time, std::function<void()> call);

    bool playing() const { return playing_; }
    float time() const { return time_; }

private:
    struct Call {
        float time;
        std::string marker;  ///< Empty for a call from code.
        std::function<void()> call;
        uint64_t order;
    };
    void ApplyPoses();
    void RunCallsUpTo(float time);
    void Finish();

    std::vector<Call> codeCalls_;
    std::vector<Call> pending_;
    float time_ = 0;
    bool playing_ = false;
    uint64_t runs_ = 0;  ///< Counts Play calls, so that calls from a play that was restarted stop.
};

}  // namespace eng
