#pragma once
// Tweens: a value driven from where it is (or a given start) to an end over time, eased, with a delay, loops
// and a completion call; sequences of them. They run on the game clock or the real one, after routines and
// delayed calls, survive deactivation and die with their target. Killing one skips its completion.
//
//   Tweens& tweens = *world().module<Tweens>();
//   tweens.Move(transform(), target, 0.4f).SetEase(Ease::OutBack).OnComplete(this, &Door::Opened);
//   TweenHandle pulse = tweens.Scale(icon, Vec3(1.2f), 0.3f).SetLoops(-1, LoopMode::Yoyo);
//
// A sequence plays what is appended one after another; joined ones start with the one before. Build it in the
// call that makes it: it starts counting at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/module.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_targets.h"

namespace eng {

class Transform;
class World;
struct TweenRecord;

enum class TweenClock { Game, Real };
constexpr auto EnumNames(TweenClock) {
    return NameList("Game", "Real");
}

enum class LoopMode { Restart, Yoyo };
constexpr auto EnumNames(LoopMode) {
    return NameList("Restart", "Yoyo");
}

/// Drives one value; the tween core knows targets only through this.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    /// When the tween first runs, after its delay: read the start value from the target.
    virtual void Begin() {}
    /// Eased progress, 0 at the start and 1 at the end; back and elastic eases go beyond.
    virtual void Apply(float progress) = 0;
};

/// Names a tween or a sequence. It reads as inactive once it has ended, been killed or lost its target.
/// Setters chain, and do nothing on an inactive handle.
class TweenHandle {
public:
    TweenHandle() = default;
    bool Active() const;
    explicit operator bool() const { return Active(); }

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    /// Plays `count` times in all, -1 forever; with Yoyo every other play runs backwards.
    TweenHandle& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    TweenHandle& SetClock(TweenClock clock);
    /// Called once when it ends by itself or by Complete; never when killed or when its target is gone.
    /// With an owner, only while the owner lives.
    TweenHandle& OnComplete(std::function<void()> call, const Referable* owner = nullptr);
    template <class R>
    TweenHandle& OnComplete(R* receiver, void (R::*method)()) {
        return OnComplete([receiver, method] { (receiver->*method)(); }, receiver);
    }

    // Sequences
    TweenHandle& Append(TweenHandle tween);
    /// Starts together with what was appended last.
    TweenHandle& Join(TweenHandle tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& AppendCallback(std::function<void()> call, const Referable* owner = nullptr);

    /// Stops it where it is; its completion is not called.
    void Kill();
    /// Jumps to its end (for an endless one, the end of one play) and calls its completion.
    void Complete();

private:
    friend class Tweens;
    TweenHandle(TweenRecord* record, uint32_t generation) : record_(record), generation_(generation) {}
    TweenRecord* Get() const;

    TweenRecord* record_ = nullptr;
    uint32_t generation_ = 0;
};

class Tweens final : public Module {
public:
    explicit Tweens(World& world);
    ~Tweens() override;
    std::string_view ModuleName() const override { return "Tweens"; }
    void AfterRoutines(World& world) override;

    /// A plain value handed to `set`; with an owner, the tween dies with it.
    TweenHandle Value(float from, float to, float seconds, std::function<void(float)> set,
                      const Referable* owner = nullptr);
    TweenHandle Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set,
                      const Referable* owner = nullptr);
    TweenHandle Value(Color from, Color to, float seconds, std::function<void(Color)> set,
                      const Referable* owner = nullptr);

    // Transforms, from where they are when the tween starts.
    TweenHandle Move(Transform& transform, Vec3 to, float seconds, bool local = false);
    TweenHandle Rotate(Transform& transform, Quat to, float seconds, bool local = false);
    TweenHandle Scale(Transform& transform, Vec3 to, float seconds);
    /// To `to` in `jumps` arcs, each `height` metres high.
    TweenHandle Jump(Transform& transform, Vec3 to, float height, int jumps, float seconds);

    // Pieces of the UI or the view.
    TweenHandle Fade(FadeTarget& target, float to, float seconds);
    TweenHandle Fill(FillTarget& target, float to, float seconds);
    /// Reveals the text from no character to all of them.
    TweenHandle Type(TypedTextTarget& target, float seconds);

    /// Any other target: the tween dies with `target`.
    TweenHandle Custom(std::unique_ptr<TweenTrack> track, float seconds, const Referable* target);
    TweenHandle Sequence();

    /// Kills every tween whose target is `target`, inside sequences too, skipping their completions.
    void KillAll(const Referable& target);
    /// Tweens and sequences running at the top (not inside a sequence).
    size_t ActiveCount() const;

private:
    friend class TweenHandle;

    TweenRecord* Make(std::unique_ptr<TweenTrack> track, float seconds, const Referable* target);
    TweenHandle HandleOf(TweenRecord* record) const;
    double Now(TweenClock clock) const;
    /// Applies the state at `seconds` since its start, delay included; true once it has played out.
    bool Seek(TweenRecord& r, double seconds);
    void SeekItems(TweenRecord& sequence, double at, int play, bool forward);
    void AddItem(TweenRecord& sequence, TweenRecord* tween, bool join);
    void Finish(TweenRecord& r);
    void Free(TweenRecord& r);
    void Sweep();

    World& world_;
    std::vector<std::unique_ptr<TweenRecord>> pool_;
    std::vector<TweenRecord*> free_;
    std::vector<TweenRecord*> running_;  ///< Top-level ones, in the order they were made.
};

}  // namespace eng
