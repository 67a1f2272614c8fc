/*
 * Plays one clip at a time on the chest's lid and body. Play looks the clip up by name and starts
 * Run, which advances the time each frame, sets the pose and then calls the events passed in that
 * step. A looping clip runs until it is replaced or stopped; any other ends on its last pose and
 * clears the playing name.
 */
#include "world/props/box_clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/binding.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<BoxClipPlayer> registration("BoxClipPlayer");
}

void BoxClipKey::Describe(eng::Fields& f) {
    f("time", time, {.unit = "s", .min = 0});
    f("lidAngle", lidAngle, {.unit = "deg"});
    f("lift", lift, {.unit = "m"});
}

void BoxClipEvent::Describe(eng::Fields& f) {
    f("time", time, {.min = 0, .max = 1});
    f("method", method);
}

void BoxClip::Describe(eng::Fields& f) {
    f("name", name);
    // Run divides by the length, so it has to stay above zero.
    f("length", length, {.unit = "s", .min = 0.01});
    f("loop", loop);
    f("keys", keys);
    f("events", events);
}

void BoxClipPlayer::Describe(eng::Fields& f) {
    f("lid", lid);
    f("body", body);
    f("clips", clips);
}

void BoxClipPlayer::OnDisable() {
    playing_.clear();
}

void BoxClipPlayer::Play(const std::string& clipName) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const BoxClip& c) { return c.name == clipName; });
    if (it == clips.end()) {
        eng::log::Warning("[BoxClipPlayer] {} has no clip {}", object().Path(), clipName);
        return;
    }
    // Two runs would both set the pose, and the end of the older would clear the new clip's name.
    if (run_) StopRoutine(run_);
    playing_ = clipName;
    run_ = StartRoutine(Run(size_t(it - clips.begin())));
}

eng::Routine BoxClipPlayer::Run(size_t index) {
    float seconds = 0;
    for (;;) {
        // Looked up by index in each frame, so that no reference into clips is held across the
        // wait.
        const BoxClip& clip = clips[index];
        const float before = seconds / clip.length;
        seconds += world().time().deltaTime;
        const bool ended = !clip.loop && seconds >= clip.length;
        // Cut to the exact length, so that the final pose is reached and an event at 1 still
        // fires.
        if (ended) seconds = clip.length;
        Pose(clip, clip.loop ? std::fmod(seconds, clip.length) : seconds);
        const float after = seconds / clip.length;
        const float lastLap = clip.loop ? std::floor(after) : 0;
        for (const BoxClipEvent& e : clip.events)
            for (float lap = std::floor(before); lap <= lastLap; ++lap) {
                const float at = lap + e.time;
                // The start of the step is excluded and its end included, so neighbouring steps do
                // not both fire an event. Time 0 needs its own case, having nothing before it.
                const bool crossed = (before < at || (before == 0 && at == 0)) && at <= after;
                if (crossed) eng::Invoke(eng::EventBinding{eng::Ref<eng::Object>(&object()), "", e.method, {}});
            }
        if (ended) break;
        co_await eng::NextFrame();
    }
    playing_.clear();
}

void BoxClipPlayer::Pose(const BoxClip& clip, float seconds) {
    if (clip.keys.empty()) return;
    const BoxClipKey* a = &clip.keys.front();
    const BoxClipKey* b = a;
    // Keys must be in ascending time. The search leaves a on the last key at or before the time
    // and b on the first at or after it; outside the keys both are the same one, whose pose is
    // held.
    for (const BoxClipKey& k : clip.keys) {
        if (k.time <= seconds) a = &k;
        if (k.time >= seconds) {
            b = &k;
            break;
        }
        b = &k;
    }
    const float span = b->time - a->time;
    const float t = span > 0 ? std::clamp((seconds - a->time) / span, 0.0f, 1.0f) : 0;
    // Between 0 deg at 0 s and 90 deg at 1 s, a time of 0.25 s gives s = 0.156 and a lid angle of
    // about 14 deg.
    const float s = t * t * (3 - 2 * t);  // eased between keys
    if (eng::Transform* l = lid.Get())
        l->SetLocalRotation(eng::AngleAxis(-(a->lidAngle + (b->lidAngle - a->lidAngle) * s), eng::kRight));
    if (eng::Transform* bodyTransform = body.Get())
        bodyTransform->SetLocalPosition({0, a->lift + (b->lift - a->lift) * s, 0});
}

}  // namespace OpenWorldZorv
