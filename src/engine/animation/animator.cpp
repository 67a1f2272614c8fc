/*
 * Holds the parameter, state-request and query side of the animator. Entry points such as the
 * setters and state queries call Bind first, which builds per-layer and per-parameter data when
 * the assigned controller has changed. Play and the cross-fades only store a pending request on a
 * layer, to be picked up by a later evaluation. Parameter values and layers run parallel to the
 * bound controller's lists and are found by index, so they must be rebuilt whenever that
 * controller changes.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animation_module.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

ComponentRegistration<Animator> registration("Animator");

}  // namespace

uint32_t StateNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so the
        // hash is the same on each platform.
        hash ^= uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields& f) {
    f("controller", controller);
    f("clips", clips);
    f("speed", speed);
    f("applyRootMotion", applyRootMotion);
    f("fireEvents", fireEvents);
}

// The skeleton is looked up once here.
void Animator::OnCreate() {
    skeleton_ = FindSkeleton(object());
}

void Animator::OnEnable() {
    if (auto* module = world().module<AnimationModule>()) module->Add(*this);
}

void Animator::OnDisable() {
    if (auto* module = world().module<AnimationModule>()) module->Remove(*this);
    // Disabling keeps the pose and the state; deactivating the object starts afresh.
    if (!object().activeInHierarchy()) Reset();
}

// Repeats the removal done on disable, so that the module can't be left with a pointer to a
// destroyed animator.
void Animator::OnDestroy() {
    if (auto* module = world().module<AnimationModule>()) module->Remove(*this);
}

// Logs each pair of what and name once per animator; the set of seen keys is mutable so that const
// queries can warn too.
void Animator::Warn(std::string_view what, std::string_view name) const {
    std::string key = fmt::format("{}:{}", what, name);
    if (warned_.insert(key).second) log::Warning("[Animation] {}: {} '{}'", this->name(), what, name);
}

// Cheap to call often: it returns at once while the controller is unchanged. The extra test on
// layers_ lets a controller set to null fall through once, to clear the old layers and parameters.
void Animator::Bind() {
    if (bound_ == controller && (controller || layers_.empty())) return;
    bound_ = controller;
    // Builds on first use only; a controller that already carries an error isn't built again.
    if (controller && !controller->ok() && controller->error().empty()) controller->Build();
    if (controller && !controller->ok()) {
        Warn("cannot play the broken controller", controller->DisplayName());
        bound_ = nullptr;
        // Clearing the public field as well makes the next Bind see null equal to null with no
        // layers, so it returns early instead of retrying the broken controller.
        controller = nullptr;
    }
    ResetParameters();
    ResetLayers();
    match_ = Match();
}

void Animator::SetController(AnimatorController* c) {
    controller = c;
    Bind();
}

// Refills values_ in the order of the controller's parameters, an order the index lookups depend
// on. The closing SetClipTable call recomputes the curveDriven flags, which the refill has just
// set to false.
void Animator::ResetParameters() {
    values_.clear();
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters)
        values_.push_back(ParameterValue{p.type, p.value, 0, false});
    SetClipTable(clips);
}

void Animator::ResetLayers() {
    layers_.clear();
    if (!bound_) return;
    layers_.resize(bound_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        // The base layer starts at full weight whatever the controller says, and SetLayerWeight
        // refuses to change it.
        layer.weight = i == 0 ? 1 : bound_->layers[i].weight;
        int state = bound_->DefaultState(int(i));
        float offset = bound_->layers[i].states[size_t(state)].cycleOffset;
        // The event mark starts just before the offset, so an event placed exactly there still
        // counts as not fired: offset 0 gives a mark of -0.000001. The serial tells this playing
        // of a state from any other playing of the same one.
        layer.current = Instance{state, offset, offset, offset - 1e-6, 1, nextSerial_++};
    }
}

// Bind returns early when the controller is unchanged, so the resets are repeated here to restore
// the starting values in that case too.
void Animator::Reset() {
    Bind();
    ResetParameters();
    ResetLayers();
    match_ = Match();
    root_ = {};
    deltaPosition_ = Vec3(0);
    deltaRotation_ = Identity();
    velocity_ = Vec3(0);
}

// A Float parameter becomes curve-driven when any clip in the table has a curve of the same name,
// whether or not that clip is playing; the numeric setters then leave it alone. Before a
// controller is bound only the table is stored, and ResetParameters does the rest at binding.
void Animator::SetClipTable(ClipTable* table) {
    clips = table;
    if (!bound_) return;
    CheckClips();
    for (size_t i = 0; i < values_.size(); ++i) {
        ParameterValue& v = values_[i];
        v.curveDriven = false;
        if (v.type != ParameterType::Float || !table) continue;
        for (const ClipTable::Entry& e : table->clips)
            if (e.clip)
                for (const Curve& c : e.clip->curves)
                    if (c.name == bound_->parameters[i].name) v.curveDriven = true;
    }
}

void Animator::CheckClips() const {
    if (!bound_ || !clips) return;
    auto check = [&](const AnimatorLayer& layer, const AnimatorState& state, const std::string& clip) {
        if (clip.empty() || clips->Find(clip)) return;
        std::string_view table = clips->path().empty() ? std::string_view("(unnamed)") : clips->path();
        // The key holds the table and the clip but not the state, so a clip missing from several
        // states is reported once, for the first of them. Unnamed tables share one key.
        if (warned_.insert(fmt::format("table:{}:{}", table, clip)).second)
            log::Error("[Animation] {}: clip table '{}' has no clip '{}' for layer '{}', state '{}'", name(), table,
                       clip, layer.name, state.name);
    };
    for (const AnimatorLayer& layer : bound_->layers)
        for (const AnimatorState& state : layer.states) {
            check(layer, state, state.motion.clip);
            for (const BlendChild& child : state.motion.children)
                check(layer, state, child.clip);
        }
}

// Returns a writable slot even to const callers, since values_ is mutable; the pointer holds only
// until the parameters are next refilled.
ParameterValue* Animator::Param(std::string_view name, ParameterType type) const {
    int index = bound_ ? bound_->ParameterIndex(name) : -1;
    if (index < 0) {
        Warn("unknown parameter", name);
        return nullptr;
    }
    ParameterValue& v = values_[size_t(index)];
    bool numeric = type == ParameterType::Float || type == ParameterType::Int;
    // Float and Int stand in for each other, and a Trigger can be read or set as a Bool. The
    // reverse fails: trigger calls on a Bool parameter are refused with a warning.
    bool same = v.type == type || (numeric && (v.type == ParameterType::Float || v.type == ParameterType::Int)) ||
                (type == ParameterType::Bool && v.type == ParameterType::Trigger);
    if (!same) {
        Warn("parameter of another type", name);
        return nullptr;
    }
    return &v;
}

void Animator::SetFloat(std::string_view name, float value) {
    const_cast<Animator*>(this)->Bind();
    if (!std::isfinite(value)) {
        log::Error("[Animation] {}: refused a non-finite value for '{}'", this->name(), name);
        return;
    }
    if (ParameterValue* v = Param(name, ParameterType::Float); v && !v->curveDriven) {
        // An Int parameter set as a float is rounded, 2.6 becoming 3. Zeroing the velocity keeps a
        // later damped set from starting with the speed of an older one.
        v->value = v->type == ParameterType::Int ? std::round(value) : value;
        v->velocity = 0;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampSeconds, float deltaTime) {
    Bind();
    ParameterValue* v = Param(name, ParameterType::Float);
    if (!v || v->curveDriven || !std::isfinite(value)) return;
    float velocity = v->velocity;
    // SmoothDamp updates velocity by reference, and it is stored for the next call, so the
    // approach stays smooth only if the caller repeats this each frame.
    v->value = SmoothDamp(v->value, value, velocity, std::max(dampSeconds, 0.0f), std::max(deltaTime, 0.0f));
    v->velocity = velocity;
}

float Animator::GetFloat(std::string_view name) const {
    const_cast<Animator*>(this)->Bind();
    ParameterValue* v = Param(name, ParameterType::Float);
    return v ? v->value : 0;
}

void Animator::SetInt(std::string_view name, int value) {
    Bind();
    if (ParameterValue* v = Param(name, ParameterType::Int); v && !v->curveDriven) v->value = float(value);
}

int Animator::GetInt(std::string_view name) const {
    const_cast<Animator*>(this)->Bind();
    ParameterValue* v = Param(name, ParameterType::Int);
    // Rounds because the slot can hold a fraction, from a Float parameter or a damped set.
    return v ? int(std::round(v->value)) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    Bind();
    if (ParameterValue* v = Param(name, ParameterType::Bool)) v->value = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const_cast<Animator*>(this)->Bind();
    ParameterValue* v = Param(name, ParameterType::Bool);
    return v && v->value != 0;
}

void Animator::SetTrigger(std::string_view name) {
    Bind();
    if (ParameterValue* v = Param(name, ParameterType::Trigger)) v->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    Bind();
    if (ParameterValue* v = Param(name, ParameterType::Trigger)) v->value = 0;
}

// Answers from the controller bound so far, and doesn't bind.
bool Animator::HasParameter(std::string_view name) const {
    return bound_ && bound_->ParameterIndex(name) >= 0;
}

// The reference is to one shared buffer rebuilt on each call, so copy it to compare two moments.
const std::vector<AnimatorParameter>& Animator::ParameterList() const {
    const_cast<Animator*>(this)->Bind();
    parameterList_.clear();
    if (bound_)
        for (size_t i = 0; i < values_.size(); ++i)
            parameterList_.push_back(AnimatorParameter{bound_->parameters[i].name, values_[i].type, values_[i].value});
    return parameterList_;
}

bool Animator::IsParameterControlledByCurve(std::string_view name) const {
    int index = bound_ ? bound_->ParameterIndex(name) : -1;
    return index >= 0 && values_[size_t(index)].curveDriven;
}

int Animator::ResolveLayer(std::string_view state, int layer) const {
    if (!bound_) return -1;
    if (layer >= 0) return bound_->StateIndex(layer, state) >= 0 ? layer : -1;
    for (int i = 0; i < int(bound_->layers.size()); ++i)
        if (bound_->StateIndex(i, state) >= 0) return i;
    return -1;
}

// Each layer has a single pending slot, so of several requests before an evaluation the last one
// wins. An unknown state or a refused value leaves the earlier request in place.
void Animator::Request(std::string_view state, int layer, float duration, bool fixed, float offset, float progress,
                       bool play) {
    Bind();
    int index = ResolveLayer(state, layer);
    if (index < 0) {
        Warn("unknown state", state);
        return;
    }
    // The offset is left out of this check on purpose: kKeepTime is NaN and must pass through as
    // the mark for the state's own cycle offset.
    if (!std::isfinite(duration) || !std::isfinite(progress)) {
        log::Error("[Animation] {}: refused a non-finite fade to '{}'", name(), state);
        return;
    }
    Layer& l = layers_[size_t(index)];
    l.hasPending = true;
    l.pending = Pending{bound_->StateIndex(index, state), std::max(duration, 0.0f), fixed, offset, progress, play};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // A zero-length fade already at progress 1, with the play flag telling it from a cross-fade.
    Request(state, layer, 0, true, normalizedTime, 1, true);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset,
                         float normalizedTransitionTime) {
    Request(state, layer, normalizedDuration, false, normalizedOffset, normalizedTransitionTime, false);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedOffset,
                                    float normalizedTransitionTime) {
    Request(state, layer, seconds, true, normalizedOffset, normalizedTransitionTime, false);
}

bool Animator::HasState(int layer, std::string_view state) const {
    return bound_ && bound_->StateIndex(layer, state) >= 0;
}

// Hashes the names afresh and returns the first match. The view points into the controller's own
// state name, so it mustn't outlive that state.
std::string_view Animator::StateNameOf(uint32_t hash, int layer) const {
    if (!bound_ || layer < 0 || layer >= int(bound_->layers.size())) return {};
    for (const AnimatorState& state : bound_->layers[size_t(layer)].states)
        if (StateNameHash(state.name) == hash) return state.name;
    return {};
}

int Animator::LayerIndex(std::string_view layerName) const {
    if (!bound_) return -1;
    for (size_t i = 0; i < bound_->layers.size(); ++i)
        if (bound_->layers[i].name == layerName) return int(i);
    return -1;
}

float Animator::LayerWeight(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) ? layers_[size_t(layer)].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < int(layers_.size()) && std::isfinite(weight))
        layers_[size_t(layer)].weight = Clamp01(weight);
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    const_cast<Animator*>(this)->Bind();
    if (layer < 0 || layer >= int(layers_.size())) return {};
    return InfoOf(layer, layers_[size_t(layer)].current);
}

AnimatorStateInfo Animator::NextState(int layer) const {
    const_cast<Animator*>(this)->Bind();
    if (layer < 0 || layer >= int(layers_.size())) return {};
    const Layer& l = layers_[size_t(layer)];
    if (l.transitioning) return InfoOf(layer, l.next);
    // With no fade running, a state just entered is reported only while it is still current; if
    // something else has replaced it, the result is empty.
    if (l.entered >= 0 && l.current.state == l.entered) return InfoOf(layer, l.current);
    return {};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) && layers_[size_t(layer)].transitioning;
}

AnimatorTransitionInfo Animator::TransitionInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const Layer& l = layers_[size_t(layer)];
    return {l.duration, l.fixed, Clamp01(l.progress)};
}

AnimatorStateInfo Animator::InfoOf(int layer, const Instance& instance) const {
    const AnimatorState* state = StateOf(layer, instance.state);
    if (!state) return {};
    AnimatorStateInfo info;
    info.name = state->name;
    info.nameHash = StateNameHash(state->name);
    info.tag = state->tag;
    info.normalizedTime = float(instance.time);
    info.speed = StateSpeed(*state);
    float length = MotionLength(*state, clips);
    // Seconds per cycle at the state's speed: a 2 s motion at speed 0.5 or -0.5 gives 4 s. Near
    // speed zero the unscaled length is kept, to avoid dividing by almost nothing.
    info.length = std::fabs(info.speed) > 1e-6f ? length / std::fabs(info.speed) : length;
    // A blend has no single loop flag, so its first child's clip decides.
    const std::string& first = state->motion.type == BlendType::Clip || state->motion.children.empty()
                                   ? state->motion.clip
                                   : state->motion.children.front().clip;
    const Clip* clip = ClipNamed(first, clips);
    info.loop = clip && clip->loop;
    return info;
}

const AnimatorState* Animator::StateOf(int layer, int state) const {
    if (!bound_ || layer < 0 || layer >= int(bound_->layers.size())) return nullptr;
    const auto& states = bound_->layers[size_t(layer)].states;
    return state >= 0 && state < int(states.size()) ? &states[size_t(state)] : nullptr;
}

const Clip* Animator::ClipNamed(std::string_view clipName, const ClipTable* table) const {
    if (clipName.empty()) return nullptr;
    const Clip* clip = table ? table->Find(clipName) : nullptr;
    // A clip missing from another table falls back to the animator's own, so a partial table can
    // override just some clips. A clip that is found but not baked gives null without a warning.
    if (!clip && table != clips && clips) clip = clips->Find(clipName);
    if (!clip) Warn("no clip in the clip table named", clipName);
    return clip && clip->baked() ? clip : nullptr;
}

float Animator::GetCurveValue(std::string_view curve) const {
    float value = 0;
    return SampleCurve(curve, value) ? value : 0;
}

// Averages the curve over the clips that have it, weighted by instance, blend and layer. Clips
// without the curve add nothing to total, so they don't pull the value toward zero: one clip
// giving 1 at weight 0.25 yields 1, and a second giving 0 at weight 0.75 brings it to 0.25. When
// nothing contributes, out is left untouched.
bool Animator::SampleCurve(std::string_view curve, float& out) const {
    float total = 0, sum = 0;
    // These two scratch lists are reserved for this routine; borrowing another routine's could
    // overwrite it in mid-use.
    WeightedInstances& instances = scratch_.curveLayer;
    std::vector<MotionClip>& motion = scratch_.curve;
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        float layerWeight = layer == 0 ? 1 : layers_[layer].weight;
        instances.clear();
        InstanceWeights(layers_[layer], instances);
        for (auto [instance, weight] : instances) {
            const AnimatorState* state = StateOf(int(layer), instance->state);
            if (!state) continue;
            MotionClips(*state, clips, motion);
            for (const MotionClip& m : motion) {
                float value;
                float w = weight * m.weight * layerWeight;
                if (w > 0 && m.clip->CurveValue(curve, ClipSeconds(*m.clip, instance->time), value)) {
                    sum += value * w;
                    total += w;
                }
            }
        }
    }
    if (total <= 0) return false;
    out = sum / total;
    return true;
}

}  // namespace eng
