#pragma once
// An animator's state machines as data: parameters, and layers of states with their motions and transitions.
// States name their clips; the animator's clip table says which clip each name is, so a table can be swapped.
// Checked when loaded: a transition to an unknown state, or a condition or blend on an unknown parameter, is an
// error that names the controller, the layer and the state.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/skeleton.h"
#include "engine/data/asset.h"
#include "engine/data/enum_names.h"

namespace eng {

class Fields;

enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };
constexpr auto EnumNames(ParameterType) {
    return NameList("Float", "Int", "Bool", "Trigger");
}

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float value = 0;  ///< Starting value; bools and triggers: 0 or 1.
    void Describe(Fields& f);
};

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
constexpr auto EnumNames(ConditionMode) {
    return NameList("If", "IfNot", "Greater", "Less", "Equals", "NotEqual");
}

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    void Describe(Fields& f);
};

struct StateTransition {
    std::string to;
    float duration = 0.25f;  ///< Seconds, or a fraction of the state entered when not fixedDuration.
    bool fixedDuration = true;
    float offset = 0;                  ///< Normalised time the entered state starts at.
    bool hasExitTime = false;          ///< Leave when the state reaches exitTime (and the conditions hold).
    float exitTime = 1;                ///< Normalised; below 1 it comes round in every loop.
    bool canTransitionToSelf = false;  ///< Any-state transitions only.
    std::vector<TransitionCondition> conditions;
    void Describe(Fields& f);
};

enum class BlendType : uint8_t { Clip, Blend1D, Blend2D };
constexpr auto EnumNames(BlendType) {
    return NameList("Clip", "Blend1D", "Blend2D");
}

struct BlendChild {
    std::string clip;
    float threshold = 0;  ///< 1D place.
    Vec2 position{0};     ///< 2D place.
    float speed = 1;
    bool mirror = false;
    void Describe(Fields& f);
};

/// One clip, or a blend of clips by one or two float parameters (2D: freeform, by gradient bands).
struct Motion {
    BlendType type = BlendType::Clip;
    std::string clip;
    std::string parameter;
    std::string parameterY;
    std::vector<BlendChild> children;
    void Describe(Fields& f);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    Motion motion;
    float speed = 1;
    std::string speedParameter;  ///< A float multiplying the speed; none when empty.
    bool mirror = false;
    std::string mirrorParameter;  ///< A bool that mirrors the state while set; none when empty.
    float cycleOffset = 0;        ///< Normalised time the state starts at when nothing else says.
    std::vector<StateTransition> transitions;
    void Describe(Fields& f);
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    std::vector<BodyPart> mask;  ///< Empty: the whole body.
    bool additive = false;
    std::string defaultState;  ///< The first state when empty.
    bool ikPass = true;        ///< The IK hook runs for this layer.
    std::vector<AnimatorState> states;
    std::vector<StateTransition> anyState;  ///< Taken from whatever state plays.
    void Describe(Fields& f);
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    void Describe(Fields& f) override;
    void OnLoaded() override;

    /// Checks the names and finds the default states. False, with a logged error, when the controller is broken.
    bool Build();
    bool ok() const { return built_ && error_.empty(); }
    const std::string& error() const { return error_; }
    std::string_view DisplayName() const;

    int StateIndex(int layer, std::string_view state) const;
    int ParameterIndex(std::string_view name) const;
    int DefaultState(int layer) const;

private:
    bool Fail(std::string message);
    bool CheckTransitions(const AnimatorLayer& layer, std::string_view from,
                          const std::vector<StateTransition>& transitions);
    bool CheckParameter(const AnimatorLayer& layer, std::string_view state, std::string_view name, bool wantFloat);

    std::vector<int> defaultStates_;
    std::string error_;
    bool built_ = false;
};

/// Which clip each name of a controller's states is.
class ClipTable : public Asset {
public:
    struct Entry {
        std::string name;  ///< The clip's own name when empty.
        Clip* clip = nullptr;
        void Describe(Fields& f);
    };
    std::vector<Entry> clips;

    void Describe(Fields& f) override;
    /// nullptr when the table has no clip of that name.
    const Clip* Find(std::string_view name) const;
    void Add(Clip& clip, std::string name = {});
};

}  // namespace eng
