/*
 * Plays keyed poses and timed calls from one clock, time_, which runs from 0 to duration. Play
 * fills pending_ from the markers and the code calls; each late update then advances the clock,
 * poses the targets and runs the calls now due. Poses go first, so a call finds the targets where
 * the shot has put them. Reaching the end and Skip both lead to Finish, while Stop ends play
 * without raising OnFinished.
 */
#include "engine/ui/timeline.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {
ComponentRegistration<Timeline> registration("Timeline");
}

void TimelineKey::Describe(Fields& f) {
    f("time", time, {.unit = "s", .min = 0});
    f("position", position, {.unit = "m"});
    f("rotation", rotation, {.unit = "deg"});
}

void TimelineTrack::Describe(Fields& f) {
    f("target", target);
    f("keys", keys);
    f("smooth", smooth);
    f("local", local);
}

void TimelineMarker::Describe(Fields& f) {
    f("time", time, {.unit = "s", .min = 0});
    f("name", name);
}

bool TimelineTrack::Sample(float t, Vec3& position, Quat& rotation) const {
    if (keys.empty()) return false;
    // The first key later than t, which needs the keys sorted by time. With keys at 0, 2 and 4, t
    // = 2 finds the key at 4 and blends from the key at 2 with u = 0; t = 5 finds none and holds
    // the last pose.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float value, const TimelineKey& k) { return value < k.time; });
    if (after == keys.begin() || after == keys.end()) {
        const TimelineKey& k = after == keys.begin() ? keys.front() : keys.back();
        position = k.position;
        rotation = Euler(k.rotation);
        return true;
    }
    const TimelineKey& a = *(after - 1);
    const TimelineKey& b = *after;
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    // Zero slope at both keys: 0.25 becomes 0.15625, 0.5 stays 0.5.
    if (smooth) u = u * u * (3 - 2 * u);
    position = LerpUnclamped(a.position, b.position, u);
    rotation = Slerp(Euler(a.rotation), Euler(b.rotation), u);
    return true;
}

void Timeline::Describe(Fields& f) {
    f("duration", duration, {.unit = "s", .min = 0});
    f("playOnEnable", playOnEnable);
    f("camera", camera);
    f("actors", actors);
    f("markers", markers);
    f("OnMarker", OnMarker);
    f("OnFinished", OnFinished);
    f.Method("Play", &Timeline::Play);
    f.Method("Stop", &Timeline::Stop);
    f.Method("Skip", &Timeline::Skip);
}

void Timeline::OnEnable() {
    if (playOnEnable) Play();
}

void Timeline::AddCall(float time, std::function<void()> call) {
    // Numbered after the markers, so that markers go first at equal times: with two markers (0 and
    // 1) the first code call gets 2. The entry stays in codeCalls_, so later plays queue it again.
    codeCalls_.push_back(Call{time, {}, std::move(call), codeCalls_.size() + markers.size()});
    // A time already passed waits for the next Play.
    if (playing_ && time >= time_) pending_.push_back(codeCalls_.back());
}

void Timeline::Play() {
    pending_.clear();
    uint64_t order = 0;
    for (const TimelineMarker& m : markers)
        pending_.push_back(Call{m.time, m.name, nullptr, order++});
    for (const Call& c : codeCalls_)
        pending_.push_back(c);
    time_ = 0;
    playing_ = true;
    ++runs_;
    ApplyPoses();
    RunCallsUpTo(0);
}

void Timeline::Stop() {
    playing_ = false;
    pending_.clear();
}

void Timeline::Skip() {
    if (!playing_) return;
    pending_.clear();
    time_ = duration;
    ApplyPoses();
    Finish();
}

// Late, so that the shot's poses win over whatever moved the same transforms in this frame's updates.
void Timeline::OnLateUpdate() {
    if (!playing_) return;
    time_ = std::min(time_ + world().time().deltaTime, duration);
    ApplyPoses();
    RunCallsUpTo(time_);
    // A call may have skipped to the end, which already raised OnFinished, so playing_ is tested
    // again.
    if (playing_ && time_ >= duration) Finish();
}

void Timeline::ApplyPoses() {
    auto apply = [this](const TimelineTrack& track) {
        Vec3 position;
        Quat rotation;
        // Without keys the pose is left unset and must not be applied.
        if (!track.target || !track.Sample(time_, position, rotation)) return;
        if (track.local)
            track.target->SetLocalPose(position, rotation);
        else
            track.target->SetPose(position, rotation);
    };
    apply(camera);
    for (const TimelineTrack& track : actors)
        apply(track);
}

void Timeline::RunCallsUpTo(float time) {
    // A call may stop, skip or restart the timeline: take the due ones first, then run them while still playing.
    std::vector<Call> due;
    // Due calls move to the back: at time 2.5, calls at 1, 4 and 2 become 4, 1, 2.
    std::stable_partition(pending_.begin(), pending_.end(), [time](const Call& c) { return c.time > time; });
    auto firstDue = std::find_if(pending_.begin(), pending_.end(), [time](const Call& c) { return c.time <= time; });
    due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
    pending_.erase(firstDue, pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });
    Ref<Timeline> alive(this);
    uint64_t run = runs_;
    for (Call& c : due) {
        // Play raises runs_ and refills pending_, so after a restart the rest of this list belongs
        // to the earlier run and is dropped.
        if (!alive || !playing_ || runs_ != run) return;
        if (c.call)
            c.call();
        else
            OnMarker.Raise(c.marker);
    }
}

void Timeline::Finish() {
    // Cleared before the event, so that a handler can call Play and leave the timeline playing.
    playing_ = false;
    OnFinished.Raise();
}

}  // namespace eng
