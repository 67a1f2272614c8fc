/*
 * Describes the controller and clip table assets field by field, then checks a loaded controller
 * by name. Each Describe hands its members to a Fields object under string keys, some with allowed
 * ranges. OnLoaded runs Build, which walks parameters, layers, states and transitions in that
 * order and stops at the first problem. Fail keeps that problem in error_, which ok() reads, while
 * defaultStates_ gains one index per layer reached. The lookups are linear searches by exact name,
 * and ClipTable resolves clip names apart from the controller's own checks.
 */
#include "engine/animation/animator_controller.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {

AssetRegistration<AnimatorController> controllerRegistration("AnimatorController");
AssetRegistration<ClipTable> tableRegistration("ClipTable");

}  // namespace

void AnimatorParameter::Describe(Fields& f) {
    f("name", name);
    f("type", type);
    f("value", value);
}

void TransitionCondition::Describe(Fields& f) {
    f("parameter", parameter);
    f("mode", mode);
    f("threshold", threshold);
}

void StateTransition::Describe(Fields& f) {
    f("to", to);
    // Duration and exitTime have only a lower bound, while offset is a place within one cycle and
    // so also stops at 1.
    f("duration", duration, {.min = 0});
    f("fixedDuration", fixedDuration);
    f("offset", offset, {.min = 0, .max = 1});
    f("hasExitTime", hasExitTime);
    f("exitTime", exitTime, {.min = 0});
    f("canTransitionToSelf", canTransitionToSelf);
    f("conditions", conditions);
}

void BlendChild::Describe(Fields& f) {
    f("clip", clip);
    f("threshold", threshold);
    f("position", position);
    f("speed", speed);
    f("mirror", mirror);
}

void Motion::Describe(Fields& f) {
    f("type", type);
    f("clip", clip);
    f("parameter", parameter);
    f("parameterY", parameterY);
    f("children", children);
}

void AnimatorState::Describe(Fields& f) {
    f("name", name);
    f("tag", tag);
    f("motion", motion);
    f("speed", speed);
    f("speedParameter", speedParameter);
    f("mirror", mirror);
    f("mirrorParameter", mirrorParameter);
    f("cycleOffset", cycleOffset, {.min = 0, .max = 1});
    f("transitions", transitions);
}

void AnimatorLayer::Describe(Fields& f) {
    f("name", name);
    f("weight", weight, {.min = 0, .max = 1});
    f("mask", mask);
    f("additive", additive);
    f("defaultState", defaultState);
    f("ikPass", ikPass);
    f("states", states);
    f("anyState", anyState);
}

void AnimatorController::Describe(Fields& f) {
    f("parameters", parameters);
    f("layers", layers);
}

// The result of Build is not needed here, since a failure stays readable through ok() and error().
// Code that fills or edits the vectors itself has to call Build again.
void AnimatorController::OnLoaded() {
    Build();
}

std::string_view AnimatorController::DisplayName() const {
    return path().empty() ? std::string_view("(unnamed)") : std::string_view(path());
}

// Returns false in every case, so that a check can log, record and leave in one return statement.
bool AnimatorController::Fail(std::string message) {
    error_ = fmt::format("Animator controller '{}': {}", DisplayName(), message);
    log::Error("[Animation] {}", error_);
    return false;
}

// With wantFloat false any parameter type passes and only the name has to exist. The state name
// serves the message alone.
bool AnimatorController::CheckParameter(const AnimatorLayer& layer, std::string_view state, std::string_view name,
                                        bool wantFloat) {
    int index = ParameterIndex(name);
    if (index < 0) return Fail(fmt::format("layer '{}', state '{}': unknown parameter '{}'", layer.name, state, name));
    if (wantFloat && parameters[size_t(index)].type != ParameterType::Float)
        return Fail(fmt::format("layer '{}', state '{}': parameter '{}' is not a float", layer.name, state, name));
    return true;
}

bool AnimatorController::CheckTransitions(const AnimatorLayer& layer, std::string_view from,
                                          const std::vector<StateTransition>& transitions) {
    // The index comes from the address, so layer must be an element of layers itself and not a
    // copy.
    int layerIndex = int(&layer - layers.data());
    for (const StateTransition& t : transitions) {
        if (StateIndex(layerIndex, t.to) < 0)
            return Fail(
                fmt::format("layer '{}', state '{}': transition to unknown state '{}'", layer.name, from, t.to));
        for (const TransitionCondition& c : t.conditions)
            if (!CheckParameter(layer, from, c.parameter, false)) return false;
    }
    return true;
}

// May be run again after an edit, as the earlier results are cleared first. built_ is set before
// the checks, which leaves ok() to depend on error_ alone afterwards.
bool AnimatorController::Build() {
    error_.clear();
    defaultStates_.clear();
    built_ = true;
    for (const AnimatorParameter& p : parameters)
        if (p.name.empty()) return Fail("a parameter without a name");
    if (layers.empty()) return Fail("no layers");
    for (const AnimatorLayer& layer : layers) {
        if (layer.states.empty()) return Fail(fmt::format("layer '{}' has no states", layer.name));
        int layerIndex = int(&layer - layers.data());
        // With states Idle and Run, an empty default gives 0, "Run" gives 1 and "Jump" gives -1,
        // which is refused below.
        int defaultState = layer.defaultState.empty() ? 0 : StateIndex(layerIndex, layer.defaultState);
        if (defaultState < 0)
            return Fail(fmt::format("layer '{}': unknown default state '{}'", layer.name, layer.defaultState));
        defaultStates_.push_back(defaultState);
        for (const AnimatorState& state : layer.states) {
            // StateIndex returns the first match, so a repeated name finds a lower index than its
            // own: in Idle, Run, Idle the third state gets 0 instead of 2.
            if (StateIndex(layerIndex, state.name) != int(&state - layer.states.data()))
                return Fail(fmt::format("layer '{}': two states named '{}'", layer.name, state.name));
            if (!CheckTransitions(layer, state.name, state.transitions)) return false;
            const Motion& m = state.motion;
            if (m.type != BlendType::Clip) {
                if (m.children.empty())
                    return Fail(fmt::format("layer '{}', state '{}': a blend without clips", layer.name, state.name));
                if (!CheckParameter(layer, state.name, m.parameter, true)) return false;
                if (m.type == BlendType::Blend2D && !CheckParameter(layer, state.name, m.parameterY, true))
                    return false;
            }
            // Empty means no parameter. It must skip the lookup, which would fail because nameless
            // parameters were refused above.
            if (!state.speedParameter.empty() && !CheckParameter(layer, state.name, state.speedParameter, true))
                return false;
            if (!state.mirrorParameter.empty() && !CheckParameter(layer, state.name, state.mirrorParameter, false))
                return false;
        }
        if (!CheckTransitions(layer, "any state", layer.anyState)) return false;
    }
    return true;
}

int AnimatorController::StateIndex(int layer, std::string_view state) const {
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// Falls back to 0 for a layer that is out of range or that Build did not reach, so the result
// alone does not prove that such a state exists.
int AnimatorController::DefaultState(int layer) const {
    return layer >= 0 && layer < int(defaultStates_.size()) ? defaultStates_[size_t(layer)] : 0;
}

void ClipTable::Entry::Describe(Fields& f) {
    f("name", name);
    f("clip", clip);
}

void ClipTable::Describe(Fields& f) {
    f("clips", clips);
}

// Entries without a clip are passed over, even when their name matches. An entry's name replaces
// the clip's own: a clip called Run listed as Sprint is found only as Sprint through that entry.
// The first match wins.
const Clip* ClipTable::Find(std::string_view name) const {
    for (const Entry& e : clips)
        if (e.clip && (e.name.empty() ? e.clip->DisplayName() == name : e.name == name)) return e.clip;
    return nullptr;
}

// Only the address is kept, so the clip must outlive its entry. Adding a name that is already
// present does not replace it, since Find meets the earlier entry first.
void ClipTable::Add(Clip& clip, std::string name) {
    clips.push_back(Entry{std::move(name), &clip});
}

}  // namespace eng
