// The animator's state machines: fades, automatic transitions, events, curves, and the pose they give.
#include <algorithm>
#include <numeric>

#include "engine/animation/animator.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

/// Fades and transitions forget states whose share has fallen below this.
constexpr float kNegligibleWeight = 1e-3f;
/// At most this many loops' events fire in one step.
constexpr int kMaxEventLoops = 4;

// Gives child i's raw share at p: 1 at its own position, falling in a straight line toward 0 at
// another child's, with the strictest neighbour deciding. With children at (0,0) and (1,0) and p
// at (0.25,0), the first gets 1 - 0.25 = 0.75 and the second 1 - 0.75 = 0.25. MotionWeights then
// divides by the sum.
float Gradient2D(Vec2 p, const std::vector<BlendChild>& children, size_t i) {
    float h = 1;
    Vec2 pi = children[i].position;
    for (size_t j = 0; j < children.size(); ++j) {
        if (j == i) continue;
        Vec2 d = children[j].position - pi;
        float sq = glm::dot(d, d);
        // Children at the same place have no direction between them and would divide by nearly
        // zero, so they ignore one another and end up with equal shares.
        if (sq < 1e-12f) continue;
        h = std::min(h, 1 - glm::dot(p - pi, d) / sq);
    }
    // Past a neighbour h turns negative; cutting it to 0 drops the child instead of letting it
    // pull the blend the wrong way.
    return std::max(h, 0.0f);
}

}  // namespace

// A loop drops its whole cycles, so 2.25 lands a quarter into the clip and -0.25 three quarters
// in. Any other clip holds its first or last moment outside 0 to 1.
float Animator::ClipSeconds(const Clip& clip, double normalized) {
    double n = clip.loop ? normalized : std::clamp(normalized, 0.0, 1.0);
    if (clip.loop) n -= std::floor(n);
    return float(n * clip.duration());
}

// Appends pointers into the layer, so the list is good only until the layer's instances change,
// and callers clear it beforehand. The shares add up to 1 as long as the stored weights of
// `current` and `fading` do, which StartFade sees to, apart from what it drops as negligible.
void Animator::InstanceWeights(const Layer& layer, WeightedInstances& out) {
    if (!layer.transitioning) {
        out.emplace_back(&layer.current, 1.0f);
        return;
    }
    float p = Clamp01(layer.progress);
    // At progress 0.25, a current weight of 0.6 and one fading state of 0.4 give 0.45, 0.3 and,
    // for `next`, 0.25.
    out.emplace_back(&layer.current, layer.current.weight * (1 - p));
    for (const Instance& f : layer.fading)
        out.emplace_back(&f, f.weight * (1 - p));
    out.emplace_back(&layer.next, p);
}

// Sizes `weights` to match the children, so that callers can index both alike; a plain clip gets a
// single 1. Though const, it writes to scratch_, so two threads must not evaluate one animator at
// once.
void Animator::MotionWeights(const Motion& motion, std::vector<float>& weights) const {
    weights.assign(motion.type == BlendType::Clip ? 1 : motion.children.size(), 0.0f);
    if (motion.type == BlendType::Clip) {
        weights[0] = 1;
        return;
    }
    const auto& children = motion.children;
    if (children.empty()) return;
    if (motion.type == BlendType::Blend1D) {
        float v = GetFloat(motion.parameter);
        std::vector<size_t>& order = scratch_.order;
        order.resize(children.size());
        std::iota(order.begin(), order.end(), size_t(0));
        // By threshold, equal ones in the order written (a stable sort would take a buffer from the heap).
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (children[a].threshold != children[b].threshold) return children[a].threshold < children[b].threshold;
            return a < b;
        });
        // At or beyond the outer thresholds the end child plays alone, which leaves the search
        // below a value strictly inside the range.
        if (v <= children[order.front()].threshold) {
            weights[order.front()] = 1;
            return;
        }
        if (v >= children[order.back()].threshold) {
            weights[order.back()] = 1;
            return;
        }
        for (size_t k = 0; k + 1 < order.size(); ++k) {
            float a = children[order[k]].threshold, b = children[order[k + 1]].threshold;
            // With thresholds 0, 2 and 5 and a value of 3, k is 1 and u is 1/3, so the weights are
            // 0, 2/3 and 1/3. Where two thresholds are equal, the span ending at that value
            // matches first, so InverseLerp never gets an empty span.
            if (v >= a && v <= b) {
                float u = InverseLerp(a, b, v);
                weights[order[k]] = 1 - u;
                weights[order[k + 1]] = u;
                return;
            }
        }
        // With ordinary thresholds only a NaN parameter gets this far, and it leaves every weight
        // at 0.
        return;
    }
    Vec2 p(GetFloat(motion.parameter), GetFloat(motion.parameterY));
    float total = 0;
    for (size_t i = 0; i < children.size(); ++i)
        total += weights[i] = Gradient2D(p, children, i);
    // No child claims the point, so the first one plays rather than dividing by zero.
    if (total <= 0) {
        weights[0] = 1;
        return;
    }
    for (float& w : weights)
        w /= total;
}

// Children without weight or without a clip drop out and the remaining weights are not rescaled,
// so their sum can be below 1. `out` is cleared first, so a caller must be done with its earlier
// contents.
void Animator::MotionClips(const AnimatorState& state, const ClipTable* table, std::vector<MotionClip>& out) const {
    out.clear();
    const Motion& motion = state.motion;
    if (motion.type == BlendType::Clip) {
        if (const Clip* clip = ClipNamed(motion.clip, table)) out.push_back({clip, 1, 1, false});
        return;
    }
    std::vector<float>& weights = scratch_.weights;
    MotionWeights(motion, weights);
    for (size_t i = 0; i < motion.children.size(); ++i)
        if (weights[i] > 0)
            if (const Clip* clip = ClipNamed(motion.children[i].clip, table))
                out.push_back({clip, weights[i], motion.children[i].speed, motion.children[i].mirror});
}

// A negative result plays the state backwards and 0 freezes it.
float Animator::StateSpeed(const AnimatorState& state) const {
    float s = state.speed;
    if (!state.speedParameter.empty()) s *= GetFloat(state.speedParameter);
    return s;
}

// Gives the seconds one cycle takes at state speed 1. Half a walk of 1 m in 1 s and half a run of
// 3 m in 0.75 s travel 2 m at 2.5 m/s, so the cycle takes 0.8 s; averaging the durations would
// give 0.875 s and make the feet slide.
float Animator::MotionLength(const AnimatorState& state, const ClipTable* table) const {
    std::vector<MotionClip>& motion = scratch_.length;
    MotionClips(state, table, motion);
    // Blended gaits share one cycle whose length makes the root's speed the blend of the clips' speeds, so
    // that feet stay planted as the blend moves; clips without travel just keep step.
    float total = 0, length = 0, distance = 0, speed = 0;
    for (const MotionClip& m : motion) {
        // A child's speed counts by its size here, and one near zero counts as 1 to keep the
        // division finite.
        float rate = std::fabs(m.speed) > 1e-6f ? std::fabs(m.speed) : 1;
        float seconds = m.clip->duration() / rate;
        float travel = Length(m.clip->RootMotion(0, m.clip->duration()).position);
        length += m.weight * seconds;
        total += m.weight;
        distance += m.weight * travel;
        speed += m.weight * travel / seconds;
    }
    // A state without clips still needs a cycle for its time to run on, so that its exit times can
    // be reached.
    if (total <= 0) return 1;
    return speed > 1e-4f ? distance / speed : length / total;
}

bool Animator::StateMirrored(const AnimatorState& state) const {
    bool mirror = state.mirror;
    // The parameter flips the state's own setting, so a state already mirrored plays unmirrored
    // while it is true.
    if (!state.mirrorParameter.empty() && GetBool(state.mirrorParameter)) mirror = !mirror;
    return mirror;
}

// Carries out the stored request at the start of the layer's step. The flag is cleared first, so a
// request runs once.
void Animator::ApplyPending(int index) {
    Layer& l = layers_[size_t(index)];
    if (!l.hasPending) return;
    l.hasPending = false;
    Pending p = l.pending;
    if (!p.play) {
        StartFade(index, p.state, p.duration, p.fixed, p.offset, p.progress);
        return;
    }
    float offset = std::isfinite(p.offset) ? p.offset : StateOf(index, p.state)->cycleOffset;
    // Both times start at the offset, so the jump itself gives no root motion. The event mark
    // starts a hair earlier, because CollectEvents leaves out the mark itself and would miss an
    // event placed exactly at the offset.
    l.current = Instance{p.state, offset, offset, offset - 1e-6, 1, nextSerial_++};
    l.fading.clear();
    l.transitioning = false;
}

// Makes `state` the layer's `next` and works out how many seconds the fade lasts. An unknown state
// leaves the layer as it is, and a non-finite offset stands for the state's own cycleOffset.
void Animator::StartFade(int index, int state, float duration, bool fixed, float offset, float progress) {
    Layer& l = layers_[size_t(index)];
    const AnimatorState* target = StateOf(index, state);
    if (!target) return;
    if (!std::isfinite(offset)) offset = target->cycleOffset;
    if (l.transitioning) {
        // An interrupted fade: everything now showing fades out together from where it stands.
        float p = Clamp01(l.progress);
        for (Instance& f : l.fading)
            f.weight *= 1 - p;
        // Interrupting at progress 0.4 leaves `current` at 0.6 and the former `next` at 0.4, still
        // 1 together, so the pose does not jump. The former `next` must be copied before it is
        // overwritten below.
        l.current.weight *= 1 - p;
        Instance old = l.next;
        old.weight = p;
        l.fading.push_back(old);
        std::erase_if(l.fading, [](const Instance& f) { return f.weight < kNegligibleWeight; });
    } else {
        l.current.weight = 1;
        l.fading.clear();
    }
    l.next = Instance{state, offset, offset, offset - 1e-6, 1, nextSerial_++};
    l.transitioning = true;
    l.duration = duration;
    l.fixed = fixed;
    float speed = std::fabs(StateSpeed(*target));
    float length = MotionLength(*target, clips) / (speed > 1e-6f ? speed : 1);
    // A duration that is not fixed is a fraction of the target's cycle: 0.25 of a 0.8 s cycle
    // played at speed 2 lasts 0.25 * 0.4 = 0.1 s.
    l.durationSeconds = fixed ? duration : duration * length;
    l.progress = Clamp01(progress);
    // With no fade left to play, the target takes over at once, and `entered` reports it just as a
    // finished fade does in AdvanceLayer.
    if (l.durationSeconds <= 0 || l.progress >= 1) {
        l.current = l.next;
        l.current.weight = 1;
        l.fading.clear();
        l.transitioning = false;
        l.entered = state;
    }
}

// Runs one step in a fixed order: the pending request, times, fade progress, events, then
// automatic transitions. A negative dt turns times and fade back but fires no events and takes no
// automatic transition.
void Animator::AdvanceLayer(int index, float dt) {
    Layer& l = layers_[size_t(index)];
    l.entered = -1;
    ApplyPending(index);
    auto advance = [&](Instance& instance) {
        // Set even when dt is 0, so that such a step spans no time and InstanceRootMotion gives
        // nothing.
        instance.previousTime = instance.time;
        const AnimatorState* state = StateOf(index, instance.state);
        if (!state || dt == 0) return;
        // Time counts cycles and is not wrapped here: 2.25 is a quarter into the third loop.
        // Events, exit times and root motion rely on those whole numbers.
        instance.time += double(dt) * StateSpeed(*state) / MotionLength(*state, clips);
    };
    advance(l.current);
    for (Instance& f : l.fading)
        advance(f);
    if (l.transitioning) advance(l.next);
    if (dt == 0) return;

    if (l.transitioning) {
        l.progress += l.durationSeconds > 0 ? dt / l.durationSeconds : 1;
        if (l.progress >= 1) {
            l.current = l.next;
            l.current.weight = 1;
            l.fading.clear();
            l.transitioning = false;
            l.entered = l.current.state;
        }
    }
    if (dt > 0) {
        WeightedInstances& instances = scratch_.advance;
        instances.clear();
        // Taken after a finished fade has been promoted, so the new state has full weight and the
        // replaced ones fire nothing more.
        InstanceWeights(l, instances);
        for (auto [instance, weight] : instances)
            if (weight > 0) CollectEvents(index, *instance);
        // CollectEvents cannot move the marks itself, as its instance is const. They never go
        // back, so a stretch played again after running backwards does not fire twice.
        for (Instance& f : l.fading)
            f.eventMark = std::max(f.eventMark, f.time);
        l.current.eventMark = std::max(l.current.eventMark, l.current.time);
        if (l.transitioning) l.next.eventMark = std::max(l.next.eventMark, l.next.time);
        // A running fade is not interrupted by automatic transitions; only a pending request can
        // do that.
        if (!l.transitioning) TakeAutomaticTransition(index);
    }
}

// Every condition must hold, so an empty list passes. A parameter the controller lacks fails the
// whole transition.
bool Animator::ConditionsHold(const StateTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        int index = bound_->ParameterIndex(c.parameter);
        if (index < 0) return false;
        float v = values_[size_t(index)].value;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v != 0;
                break;
            case ConditionMode::IfNot:
                holds = v == 0;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Called once the whole transition is accepted, so a trigger stays set while another condition or
// the exit time still holds it back.
void Animator::ConsumeTriggers(const StateTransition& t) {
    for (const TransitionCondition& c : t.conditions) {
        int index = bound_->ParameterIndex(c.parameter);
        if (index >= 0 && values_[size_t(index)].type == ParameterType::Trigger) values_[size_t(index)].value = 0;
    }
}

bool Animator::TakeAutomaticTransition(int index) {
    Layer& l = layers_[size_t(index)];
    const AnimatorLayer& def = bound_->layers[size_t(index)];
    const AnimatorState* state = StateOf(index, l.current.state);
    if (!state) return false;
    std::vector<MotionClip>& motion = scratch_.transition;
    MotionClips(*state, clips, motion);
    // The first playing clip decides for the whole blend whether exit times repeat.
    bool loops = !motion.empty() && motion.front().clip->loop;
    double from = l.current.previousTime, to = l.current.time;
    auto exitReached = [&](float e) {
        // An exit time below 1 comes round in each loop. With e at 0.25, a step from 1.9 to 2.3
        // gives k = 2 and passes 2.25; the next, from 2.3 to 2.5, finds 2.25 already behind it.
        // Otherwise the time is crossed once, counted from the start of the state.
        if (loops && e < 1) {
            double k = std::floor(to - e);
            return k >= 0 && k + e > from;
        }
        return from < e && to >= e;
    };
    auto take = [&](const StateTransition& t) {
        // A transition with neither exit time nor conditions never fires. With an exit time, the
        // conditions are tested in the step that crosses it.
        if (t.hasExitTime ? !exitReached(t.exitTime) : t.conditions.empty()) return false;
        if (!ConditionsHold(t)) return false;
        ConsumeTriggers(t);
        StartFade(index, bound_->StateIndex(index, t.to), t.duration, t.fixedDuration, t.offset, 0);
        return true;
    };
    // These come before the state's own transitions, so they win when both could fire. Skipping
    // the current state keeps a lasting condition from restarting it every step.
    for (const StateTransition& t : def.anyState) {
        if (!t.canTransitionToSelf && bound_->StateIndex(index, t.to) == l.current.state) continue;
        if (take(t)) return true;
    }
    for (const StateTransition& t : state->transitions)
        if (take(t)) return true;
    return false;
}

// Queues the events after the mark, up to and including the present time, so that neighbouring
// steps neither miss nor repeat one. The queue points into the clip's own event list.
void Animator::CollectEvents(int layer, const Instance& instance) {
    if (!fireEvents || instance.time <= instance.eventMark) return;
    const AnimatorState* state = StateOf(layer, instance.state);
    if (!state) return;
    std::vector<MotionClip>& motion = scratch_.events;
    MotionClips(*state, clips, motion);
    if (motion.empty()) return;
    // In a blend, the clip with the largest share speaks for the state.
    const MotionClip& top = *std::max_element(
        motion.begin(), motion.end(), [](const MotionClip& a, const MotionClip& b) { return a.weight < b.weight; });
    double from = instance.eventMark, to = instance.time;
    for (const ClipEvent& e : top.clip->events) {
        if (!top.clip->loop) {
            if (from < e.time && e.time <= to) events_.push_back({&e});
            continue;
        }
        // From 0.9 to 2.1, an event at 0 has k from 1 to 2 and fires twice, while one at 0.5 fires
        // once, at 1.5. Several loops in one step come out event by event, not in order of time.
        double first = std::max(std::floor(from - e.time) + 1, 0.0);
        double last = std::floor(to - e.time);
        for (double k = first; k <= last && k < first + kMaxEventLoops; ++k)
            events_.push_back({&e});
    }
}

// A parameter whose curve is not found keeps its last value.
void Animator::DriveCurves() {
    if (!bound_) return;
    for (size_t i = 0; i < values_.size(); ++i) {
        if (!values_[i].curveDriven) continue;
        float value;
        if (SampleCurve(bound_->parameters[i].name, value)) values_[i].value = value;
    }
}

// Samples every clip at the same normalized time, whatever its length, which keeps blended gaits
// in step.
void Animator::SampleInstance(int layer, int state, double normalized, bool additive, const ClipTable* table,
                              Pose& pose) const {
    const AnimatorState* s = StateOf(layer, state);
    PoseAccumulator poses(additive);
    if (s) {
        bool mirrored = StateMirrored(*s);
        std::vector<MotionClip>& motion = scratch_.sample;
        MotionClips(*s, table, motion);
        for (const MotionClip& m : motion) {
            Pose p;
            m.clip->Sample(ClipSeconds(*m.clip, normalized), p);
            // Mirroring by the state and by the child cancel out.
            bool mirror = mirrored != m.mirror;
            if (mirror) p = Mirrored(p);
            if (additive) {
                // An additive pose is the difference from the clip's own first moment, and both
                // must be mirrored alike or left would be compared with right.
                Pose reference;
                m.clip->Sample(0, reference);
                p = MakeAdditive(p, mirror ? Mirrored(reference) : reference);
            }
            poses.Add(p, m.weight);
        }
    }
    pose = poses.Finish();
}

RootDelta Animator::InstanceRootMotion(int layer, int state, double from, double to, const ClipTable* table) const {
    const AnimatorState* s = StateOf(layer, state);
    if (!s || from == to) return {};
    bool mirrored = StateMirrored(*s);
    std::vector<MotionClip>& motion = scratch_.root;
    MotionClips(*s, table, motion);
    RootAccumulator roots;
    for (const MotionClip& m : motion) {
        float length = m.clip->duration();
        // A loop keeps its whole cycles, so that RootMotion can add up the travel across the seam.
        // Clamping the others stops travel once the clip has ended.
        double a = m.clip->loop ? from : std::clamp(from, 0.0, 1.0);
        double b = m.clip->loop ? to : std::clamp(to, 0.0, 1.0);
        RootDelta r = m.clip->RootMotion(float(a * length), float(b * length));
        roots.Add(mirrored != m.mirror ? Mirrored(r) : r, m.weight);
    }
    return roots.Finish();
}

// Layer 0 gives the base pose and all of the root motion; the layers above it are laid over that
// pose in order, so a later one wins where they overlap.
void Animator::EvaluateController(const ClipTable* table, bool additive, Pose& pose, RootDelta& root) {
    root = {};
    if (layers_.empty()) {
        pose = additive ? ZeroAdditive() : Pose();
        return;
    }
    if (!table) table = clips;
    WeightedInstances& instances = scratch_.layer;
    // A state of an upper layer without motion plays nothing: its share of the layer's weight is left to the
    // layers below, so that such a layer only takes over while (and as far as) it fades into a clip.
    auto layerPose = [&](int index, bool asAdditive, RootDelta* layerRoot, float* playing = nullptr) {
        instances.clear();
        InstanceWeights(layers_[size_t(index)], instances);
        PoseAccumulator poses(asAdditive);
        RootAccumulator roots;
        float total = 0, moving = 0;
        std::vector<MotionClip> motion;
        for (auto [instance, weight] : instances) {
            if (weight <= 0) continue;
            total += weight;
            if (playing) {
                const AnimatorState* s = StateOf(index, instance->state);
                motion.clear();
                if (s) MotionClips(*s, table, motion);
                // Skipped after its weight went into `total`: a layer 0.3 into a fade from an
                // empty state to a clip reports 0.3 as playing.
                if (motion.empty()) continue;
            }
            moving += weight;
            Pose p;
            SampleInstance(index, instance->state, instance->time, asAdditive, table, p);
            poses.Add(p, weight);
            if (layerRoot)
                roots.Add(InstanceRootMotion(index, instance->state, instance->previousTime, instance->time, table),
                          weight);
        }
        if (layerRoot) *layerRoot = roots.Finish();
        if (playing) *playing = total > 0 ? moving / total : 0;
        return poses.Finish();
    };
    Pose base = layerPose(0, false, &root);
    for (int i = 1; i < int(layers_.size()); ++i) {
        float w = layers_[size_t(i)].weight;
        if (w <= 0) continue;
        const AnimatorLayer& def = bound_->layers[size_t(i)];
        BodyMask mask;
        for (BodyPart part : def.mask)
            mask.Set(part, true);
        // An empty mask is passed as no mask at all, not as one that shuts out every part.
        const BodyMask* m = def.mask.empty() ? nullptr : &mask;
        if (def.additive) {
            AddInto(base, layerPose(i, true, nullptr), w, m);
        } else {
            float playing = 0;
            Pose over = layerPose(i, false, nullptr, &playing);
            BlendInto(base, over, w * playing, m);
        }
    }
    pose = additive ? MakeAdditive(base, Pose()) : base;
}

}  // namespace eng
