/*
 * Runs tweens and sequences in AfterRoutines, which seeks the live records to their elapsed time,
 * finishes those that have played out and then sweeps the ended ones into a free list. Records sit
 * in a pool and are reused; a handle pairs a record pointer with a generation number, so it goes
 * stale once its record is freed. A sequence is itself a record: its children leave the running
 * list and are sought by the parent on the parent's timeline. Killing and finishing only mark a
 * record as ended; the sweep alone frees it.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

// State of one tween or sequence. Each seek works out the position afresh from the elapsed time;
// what carries over is which parts have begun, ended or already been called.
struct TweenRecord {
    struct Item {
        TweenRecord* tween = nullptr;  ///< Or, when null, a callback.
        std::function<void()> call;
        std::shared_ptr<LifeToken> callOwner;
        double at = 0;      ///< Seconds into the sequence.
        double length = 0;  ///< Of the tween, delay and plays included.
        int side = 0;       ///< Where it was last put: -1 at its start, 0 under way, +1 at its end.
        bool completed = false;
    };

    Tweens* tweens = nullptr;
    std::unique_ptr<TweenTrack> track;
    std::shared_ptr<LifeToken> target;  ///< Null: no target to outlive.
    Ease ease = Ease::Linear;
    double delay = 0;
    double duration = 0;  ///< One play; for a sequence, the end of its last item.
    int loops = 1;
    LoopMode mode = LoopMode::Restart;
    TweenClock clock = TweenClock::Game;
    double start = 0;  ///< Reading of its clock when it was made.
    bool sequence = false;
    bool begun = false;
    bool ended = false;
    // True until Make hands the record out and again after Free; TweenHandle::Get then returns
    // null.
    bool free = true;
    TweenRecord* parent = nullptr;
    std::vector<Item> items;
    double lastAt = 0;  ///< Where the item appended last starts; what Join joins.
    // The play SeekItems last saw; -1 makes the first seek count as a new play.
    int lastPlay = -1;
    // Sequence time of the last forward seek in this play. -1 lies before time 0, so a callback
    // placed at 0 still counts as newly reached.
    double lastTime = -1;
    std::function<void()> onComplete;
    std::shared_ptr<LifeToken> completeOwner;
    uint32_t generation = 0;

    bool TargetGone() const { return target && !target->alive; }
    // 0 loops counts as one play; -1 stands for endless.
    int Plays() const { return loops < 0 ? -1 : std::max(1, loops); }
    // With delay 1, duration 2 and 3 loops this is 1 + 2 * 3 = 7 seconds. An endless tween counts
    // as one play here.
    double Length() const { return delay + duration * std::max(1, Plays()); }
};

namespace {

// Unclamped, so that back and elastic curves can carry a value past its ends: from 0 to 10, a
// progress of 1.1 gives 11.
float Mix(float a, float b, float t) {
    return LerpUnclamped(a, b, t);
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Has no Begin, since the caller gives the start value; the Mix overload for T does the blending.
template <class T>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(T from, T to, std::function<void(T)> set) : from_(from), to_(to), set_(std::move(set)) {}
    void Apply(float p) override {
        if (set_) set_(Mix(from_, to_, p));
    }

private:
    T from_, to_;
    std::function<void(T)> set_;
};

// Holds a bare reference to the transform. Move passes the same transform as the tween's target,
// and the target's life is checked before a seek reaches Apply.
class MoveTrack final : public TweenTrack {
public:
    MoveTrack(Transform& t, Vec3 to, bool local) : t_(t), to_(to), local_(local) {}
    // Read when the tween first runs rather than when it is made, so a move later in a sequence
    // starts from where the earlier one left the transform.
    void Begin() override { from_ = local_ ? t_.localPosition() : t_.position(); }
    void Apply(float p) override {
        Vec3 at = LerpUnclamped(from_, to_, p);
        local_ ? t_.SetLocalPosition(at) : t_.SetPosition(at);
    }

private:
    Transform& t_;
    Vec3 from_{0}, to_;
    bool local_;
};

class RotateTrack final : public TweenTrack {
public:
    RotateTrack(Transform& t, Quat to, bool local) : t_(t), to_(to), local_(local) {}
    void Begin() override { from_ = local_ ? t_.localRotation() : t_.rotation(); }
    void Apply(float p) override {
        Quat at = Normalized(glm::slerp(from_, to_, p));  // the short way round; extrapolates for overshoots
        local_ ? t_.SetLocalRotation(at) : t_.SetRotation(at);
    }

private:
    Transform& t_;
    Quat from_ = Identity(), to_;
    bool local_;
};

class ScaleTrack final : public TweenTrack {
public:
    ScaleTrack(Transform& t, Vec3 to) : t_(t), to_(to) {}
    void Begin() override { from_ = t_.localScale(); }
    void Apply(float p) override { t_.SetLocalScale(LerpUnclamped(from_, to_, p)); }

private:
    Transform& t_;
    Vec3 from_{1}, to_;
};

class JumpTrack final : public TweenTrack {
public:
    JumpTrack(Transform& t, Vec3 to, float height, int jumps)
        : t_(t), to_(to), height_(height), jumps_(std::max(1, jumps)) {}
    void Begin() override { from_ = t_.position(); }
    void Apply(float p) override {
        Vec3 at = LerpUnclamped(from_, to_, p);
        float x = p * float(jumps_);
        float f = x - std::floor(x);
        // With 2 jumps, p = 0.25 gives x = 0.5 and f = 0.5, so 4 * f * (1 - f) is 1 and the full
        // height is added; at p = 0.5 f is 0 and the jump has landed. Outside 0..1 an overshooting
        // ease follows the straight line with no arc.
        if (p > 0 && p < 1) at.y += height_ * 4 * f * (1 - f);  // a parabola for each jump, peaking halfway
        t_.SetPosition(at);
    }

private:
    Transform& t_;
    Vec3 from_{0}, to_;
    float height_;
    int jumps_;
};

class FadeTrack final : public TweenTrack {
public:
    FadeTrack(FadeTarget& t, float to) : t_(t), to_(to) {}
    void Begin() override { from_ = t_.FadeAlpha(); }
    // Clamped because back and elastic eases pass the ends, while an opacity stays within 0..1.
    void Apply(float p) override { t_.SetFadeAlpha(Clamp01(Mix(from_, to_, p))); }

private:
    FadeTarget& t_;
    float from_ = 1, to_;
};

class FillTrack final : public TweenTrack {
public:
    FillTrack(FillTarget& t, float to) : t_(t), to_(to) {}
    void Begin() override { from_ = t_.FillAmount(); }
    void Apply(float p) override { t_.SetFillAmount(Clamp01(Mix(from_, to_, p))); }

private:
    FillTarget& t_;
    float from_ = 0, to_;
};

class TypeTrack final : public TweenTrack {
public:
    explicit TypeTrack(TypedTextTarget& t) : t_(t) {}
    void Apply(float p) override {
        const int length = t_.TypedLength();  // read each time: the text may change while it types
        // The small addition keeps rounding from holding back a character: a product of 2.99999
        // still shows 3. The clamp then keeps the count within the text.
        t_.SetTypedVisible(std::clamp(int(std::floor(Clamp01(p) * float(length) + 1e-4f)), 0, length));
    }

private:
    TypedTextTarget& t_;
};

// Fade, fill and text targets need not be Referable. For one that is not, this gives null and the
// tween has no life to follow, so the target must outlive it or the tween be killed first.
template <class T>
const Referable* AsReferable(const T& target) {
    return dynamic_cast<const Referable*>(&target);
}

// The function is moved out and the stored one cleared before the call, so the call may append to
// the sequence and reallocate the items that held it. A second request finds nothing to run.
void CallIfOwnerLives(std::function<void()>& call, const std::shared_ptr<LifeToken>& owner) {
    if (!call || (owner && !owner->alive)) return;
    auto once = std::move(call);
    call = nullptr;
    once();
}

}  // namespace

// Handles

TweenRecord* TweenHandle::Get() const {
    // Free raises the generation, so a handle kept from an earlier use of the record fails the
    // match even after the record is in use again.
    return record_ && !record_->free && record_->generation == generation_ ? record_ : nullptr;
}

bool TweenHandle::Active() const {
    TweenRecord* r = Get();
    // A target can die between two passes, before its record is marked as ended, so its life is
    // checked here too.
    return r && !r->ended && !r->TargetGone();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Get()) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenRecord* r = Get()) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopMode mode) {
    if (TweenRecord* r = Get()) {
        r->loops = count;
        r->mode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::SetClock(TweenClock clock) {
    if (TweenRecord* r = Get(); r && r->clock != clock) {
        // Keep the time it has run so far.
        double elapsed = r->tweens->Now(r->clock) - r->start;
        r->clock = clock;
        // If the old clock reads 10 and the start was 7, 3 seconds have run; with the new clock at
        // 50 the start becomes 47.
        r->start = r->tweens->Now(clock) - elapsed;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> call, const Referable* owner) {
    if (TweenRecord* r = Get()) {
        r->onComplete = std::move(call);
        // Keeping the life token rather than the owner lets the check be made after the owner is
        // gone.
        r->completeOwner = owner ? owner->Life() : nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::Append(TweenHandle tween) {
    // A handle that is no longer valid gives null, which AddItem ignores, as it does a call on a
    // record that is not a sequence.
    if (TweenRecord* r = Get()) r->tweens->AddItem(*r, tween.Get(), false);
    return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
    if (TweenRecord* r = Get()) r->tweens->AddItem(*r, tween.Get(), true);
    return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (TweenRecord* r = Get(); r && r->sequence) {
        // The gap counts as the last item, so a Join after it starts together with the gap, not at
        // its end.
        r->lastAt = r->duration;
        r->duration += std::max(0.0f, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> call, const Referable* owner) {
    if (TweenRecord* r = Get(); r && r->sequence) {
        TweenRecord::Item item;
        item.call = std::move(call);
        item.callOwner = owner ? owner->Life() : nullptr;
        item.at = r->lastAt = r->duration;
        r->items.push_back(std::move(item));
    }
    return *this;
}

// Marks the record and everything nested in it, so handles to the children read as inactive too.
// The records stay allocated until Sweep frees the top one.
void TweenHandle::Kill() {
    std::vector<TweenRecord*> stack;
    if (TweenRecord* r = Get()) stack.push_back(r);
    while (!stack.empty()) {
        TweenRecord* r = stack.back();
        stack.pop_back();
        r->ended = true;
        for (auto& item : r->items)
            if (item.tween) stack.push_back(item.tween);
    }
}

void TweenHandle::Complete() {
    TweenRecord* r = Get();
    if (!r || r->ended || r->TargetGone()) return;
    // The seek puts the target in its final state first, so the completion called by Finish
    // already sees it.
    r->tweens->Seek(*r, r->Length());
    r->tweens->Finish(*r);
}

// The module

Tweens::Tweens(World& world) : world_(world) {}
// Defaulted here because the pool's unique_ptr needs the full TweenRecord to delete it, and the
// header only declares that type.
Tweens::~Tweens() = default;

double Tweens::Now(TweenClock clock) const {
    return clock == TweenClock::Game ? world_.time().time : world_.time().unscaledTime;
}

TweenRecord* Tweens::Make(std::unique_ptr<TweenTrack> track, float seconds, const Referable* target) {
    TweenRecord* r;
    if (!free_.empty()) {
        r = free_.back();
        free_.pop_back();
    } else {
        pool_.push_back(std::make_unique<TweenRecord>());
        r = pool_.back().get();
    }
    // The generation must survive the reset below; starting again from 0 could make old handles
    // match the new tween.
    const uint32_t generation = r->generation;
    *r = TweenRecord{};
    r->generation = generation;
    r->tweens = this;
    r->free = false;
    r->track = std::move(track);
    r->duration = std::max(0.0f, seconds);
    r->target = target ? target->Life() : nullptr;
    r->start = Now(r->clock);
    // Every record starts at the top level; AddItem takes it out again if it joins a sequence.
    running_.push_back(r);
    return r;
}

TweenHandle Tweens::HandleOf(TweenRecord* r) const {
    return TweenHandle(r, r->generation);
}

void Tweens::AddItem(TweenRecord& sequence, TweenRecord* tween, bool join) {
    if (!sequence.sequence || !tween || tween->ended) return;
    bool loop = tween == &sequence;
    // Walks up through the enclosing sequences, so that one cannot be put inside itself at any
    // depth, which would make seeking and freeing recurse without end.
    for (TweenRecord* up = sequence.parent; up && !loop; up = up->parent)
        loop = up == tween;
    if (loop || tween->parent) {
        log::Error("[Tweens] a tween can be in one sequence only, and a sequence not inside itself");
        return;
    }
    if (tween->loops < 0) log::Warning("[Tweens] an endless tween plays once inside a sequence");
    // From here on only the parent seeks and frees it. Its own start and clock no longer count.
    std::erase(running_, tween);
    tween->parent = &sequence;
    TweenRecord::Item item;
    item.tween = tween;
    item.at = join ? sequence.lastAt : sequence.duration;
    // Measured now: set the delay and loops of a tween before adding it, as later changes do not
    // move the items that follow.
    item.length = tween->Length();
    sequence.lastAt = item.at;
    // A joined item shorter than what is there leaves the end alone: after a 2 second tween, a
    // joined one of 1 second starts at 0 and the next appended one at 2.
    sequence.duration = std::max(sequence.duration, item.at + item.length);
    sequence.items.push_back(std::move(item));
}

bool Tweens::Seek(TweenRecord& r, double seconds) {
    const double one = r.duration;
    // Inside a sequence an endless tween plays once, so that the sequence can end.
    const int plays = r.parent ? std::max(1, r.Plays()) : r.Plays();
    const double local = seconds - r.delay;
    // During the delay the target is left untouched and its start value unread. Once begun, a time
    // before the start is applied as the start, which a sequence running backwards or starting
    // over needs.
    if (local < 0 && !r.begun) return false;
    // A zero duration finishes at once, even when endless, and so never reaches the division by it
    // below.
    const bool finished = local >= 0 && (one <= 0 || (plays > 0 && local >= one * plays));
    int play = 0;
    double within = 0;
    if (finished) {
        play = std::max(1, plays) - 1;
        within = one;
    } else if (local > 0) {
        // With duration 2 and 3.5 seconds run, play is 1 and within is 1.5, so u is 0.75, or 0.25
        // when Yoyo turns that play round.
        play = int(std::floor(local / one));
        within = local - play * one;
    }
    const bool backwards = r.mode == LoopMode::Yoyo && play % 2 == 1;
    double u = one > 0 ? within / one : 1;
    if (backwards) u = 1 - u;
    if (!r.begun) {
        r.begun = true;
        if (r.track) r.track->Begin();
    }
    const float eased = Evaluate(r.ease, float(u));
    if (r.track) r.track->Apply(eased);
    // The ease of a sequence bends its whole timeline, so its items are sought at eased time.
    if (r.sequence) SeekItems(r, eased * one, play, !backwards);
    return finished;
}

void Tweens::SeekItems(TweenRecord& sequence, double at, int play, bool forward) {
    if (play != sequence.lastPlay) {
        sequence.lastPlay = play;
        sequence.lastTime = -1;
        for (auto& item : sequence.items)
            item.completed = false;
    }
    // First, items the sequence has left or not reached are put at their end or start, once. Then the ones
    // under way apply, so that they win over their neighbours on the same target. Indexed: a callback may append
    // to this very sequence.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < sequence.items.size(); ++i) {
            TweenRecord::Item& item = sequence.items[i];
            if (!item.tween) {
                // Callbacks fire when forward time passes them, however long the step: with
                // lastTime 0.9 and at 1.3, one placed at 1 is called. Backward plays call none.
                if (pass == 1 && forward && !item.completed && sequence.lastTime < item.at && item.at <= at) {
                    item.completed = true;
                    CallIfOwnerLives(item.call, item.callOwner);
                }
                continue;
            }
            TweenRecord& child = *item.tween;
            if (child.ended || child.TargetGone()) continue;
            const double t = at - item.at;
            // Both ends count as under way. An item at 2 with length 1 is under way from 2 to 3;
            // at 3.5, t is 1.5 and the side is +1.
            const int side = t < 0 ? -1 : (t > item.length ? 1 : 0);
            if ((side == 0) != (pass == 1)) continue;
            // Skips an item already put on this side, so it does not keep overwriting the target,
            // and one not yet begun, whose start value must not be read early.
            if ((side != 0 && item.side == side) || (side < 0 && !child.begun)) continue;
            item.side = side;
            if (Seek(child, t) && forward && !item.completed) {
                item.completed = true;
                CallIfOwnerLives(child.onComplete, child.completeOwner);
            }
        }
    }
    if (forward) sequence.lastTime = at;
}

void Tweens::Finish(TweenRecord& r) {
    // Marked before the call, so inside its own completion the tween already reads as inactive.
    r.ended = true;
    CallIfOwnerLives(r.onComplete, r.completeOwner);
}

void Tweens::AfterRoutines(World& world) {
    // Indexed: completions may start new tweens, which run from this pass on.
    for (size_t i = 0; i < running_.size(); ++i) {
        // Stays valid while completions add to running_, since the records are owned by the pool
        // and nothing is freed before Sweep.
        TweenRecord& r = *running_[i];
        if (r.ended) continue;
        if (r.TargetGone()) {
            r.ended = true;
            continue;
        }
        // A setter or callback run by the seek may have killed this tween; the second check then
        // skips its completion.
        if (Seek(r, Now(r.clock) - r.start) && !r.ended) Finish(r);
    }
    Sweep();
}

void Tweens::Sweep() {
    std::erase_if(running_, [this](TweenRecord* r) {
        if (!r->ended) return false;
        Free(*r);
        return true;
    });
}

void Tweens::Free(TweenRecord& r) {
    // Children are not in running_, so they are freed through their sequence, before its items are
    // cleared.
    for (auto& item : r.items)
        if (item.tween) Free(*item.tween);
    r.track.reset();
    r.items.clear();
    r.onComplete = nullptr;
    r.target.reset();
    r.completeOwner.reset();
    r.free = true;
    ++r.generation;
    free_.push_back(&r);
}

void Tweens::KillAll(const Referable& target) {
    // Nested tweens are searched as well. Kill only marks records, so the pointers on the stack
    // stay valid throughout.
    std::vector<TweenRecord*> stack(running_.begin(), running_.end());
    while (!stack.empty()) {
        TweenRecord* r = stack.back();
        stack.pop_back();
        if (r->target == target.Life()) HandleOf(r).Kill();
        for (auto& item : r->items)
            if (item.tween) stack.push_back(item.tween);
    }
}

size_t Tweens::ActiveCount() const {
    // Leaves out records that have ended or lost their target but still wait for Sweep.
    return size_t(std::count_if(running_.begin(), running_.end(),
                                [](const TweenRecord* r) { return !r->ended && !r->TargetGone(); }));
}

// Makers

TweenHandle Tweens::Custom(std::unique_ptr<TweenTrack> track, float seconds, const Referable* target) {
    return HandleOf(Make(std::move(track), seconds, target));
}

TweenHandle Tweens::Value(float from, float to, float seconds, std::function<void(float)> set, const Referable* owner) {
    return Custom(std::make_unique<ValueTrack<float>>(from, to, std::move(set)), seconds, owner);
}
TweenHandle Tweens::Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set, const Referable* owner) {
    return Custom(std::make_unique<ValueTrack<Vec3>>(from, to, std::move(set)), seconds, owner);
}
TweenHandle Tweens::Value(Color from, Color to, float seconds, std::function<void(Color)> set, const Referable* owner) {
    return Custom(std::make_unique<ValueTrack<Color>>(from, to, std::move(set)), seconds, owner);
}

TweenHandle Tweens::Move(Transform& transform, Vec3 to, float seconds, bool local) {
    return Custom(std::make_unique<MoveTrack>(transform, to, local), seconds, &transform);
}
TweenHandle Tweens::Rotate(Transform& transform, Quat to, float seconds, bool local) {
    return Custom(std::make_unique<RotateTrack>(transform, to, local), seconds, &transform);
}
TweenHandle Tweens::Scale(Transform& transform, Vec3 to, float seconds) {
    return Custom(std::make_unique<ScaleTrack>(transform, to), seconds, &transform);
}
TweenHandle Tweens::Jump(Transform& transform, Vec3 to, float height, int jumps, float seconds) {
    return Custom(std::make_unique<JumpTrack>(transform, to, height, jumps), seconds, &transform);
}
TweenHandle Tweens::Fade(FadeTarget& target, float to, float seconds) {
    return Custom(std::make_unique<FadeTrack>(target, to), seconds, AsReferable(target));
}
TweenHandle Tweens::Fill(FillTarget& target, float to, float seconds) {
    return Custom(std::make_unique<FillTrack>(target, to), seconds, AsReferable(target));
}
TweenHandle Tweens::Type(TypedTextTarget& target, float seconds) {
    return Custom(std::make_unique<TypeTrack>(target), seconds, AsReferable(target));
}

// Has no track or target of its own, and its duration grows as items are added. Left empty and
// without a delay, it finishes in the next pass.
TweenHandle Tweens::Sequence() {
    TweenRecord* r = Make(nullptr, 0, nullptr);
    r->sequence = true;
    return HandleOf(r);
}

}  // namespace eng
