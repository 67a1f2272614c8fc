#pragma once
// Plays an animator controller on the skeleton under its object, with the pose graph over it, every frame in
// the animation step: state machines and the graph give the pose and root motion; root motion moves the object
// (or goes to the object's root-motion hook); the pose is written; the IK hook runs; the pose with IK is
// written again. Disabled, it keeps its last pose; deactivated, it forgets its state and parameters.

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/ik.h"
#include "engine/animation/pose_graph.h"
#include "engine/scene/component.h"

namespace eng {

/// A stable number for a state name (FNV-1a), for code that keeps states as numbers.
uint32_t StateNameHash(std::string_view name);

struct AnimatorStateInfo {
    std::string name;  ///< Empty when there is no such state.
    uint32_t nameHash = 0;
    std::string tag;
    float normalizedTime = 0;  ///< Cycles played; the fraction is the place in the cycle.
    float length = 0;          ///< s, at the state's speed.
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view other) const { return !name.empty() && name == other; }
};

struct AnimatorTransitionInfo {
    float duration = 0;         ///< In the unit below.
    bool fixedDuration = true;  ///< Seconds; otherwise a fraction of the entered state.
    float normalizedTime = 0;   ///< Progress, 0..1.
};

struct ParameterValue {
    ParameterType type = ParameterType::Float;
    float value = 0;
    float velocity = 0;  ///< Of damped floats.
    bool curveDriven = false;
};

class Animator final : public Component, private ControllerSource {
public:
    static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();

    AnimatorController* controller = nullptr;
    ClipTable* clips = nullptr;
    float speed = 1;              ///< Scales the state machines; clips on the graph keep their own speeds.
    bool applyRootMotion = true;  ///< Off: root motion is still measured, and hooks still get it.
    bool fireEvents = true;

    Animator();
    ~Animator() override;

    void Describe(Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Parameters. Unknown names are ignored (and logged once).
    void SetFloat(std::string_view name, float value);
    /// Approaches `value` with a critically damped spring of `dampSeconds` over `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampSeconds, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;
    /// The controller's parameters in order, with their values now.
    const std::vector<AnimatorParameter>& ParameterList() const;
    bool IsParameterControlledByCurve(std::string_view name) const;

    // States: applied at the next evaluation (advancing by zero applies them at once). layer -1: the first
    // layer that has the state. Offsets are normalised times; kKeepTime means the state's own cycle offset.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = kKeepTime,
                   float normalizedTransitionTime = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedOffset = kKeepTime,
                              float normalizedTransitionTime = 0);
    AnimatorStateInfo CurrentState(int layer = 0) const;
    /// The state being faded to; one evaluation after a fade that ended, still the state it entered.
    AnimatorStateInfo NextState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    AnimatorTransitionInfo TransitionInfo(int layer = 0) const;
    bool HasState(int layer, std::string_view state) const;
    /// The name of the layer's state with this StateNameHash; empty when none.
    std::string_view StateNameOf(uint32_t hash, int layer = 0) const;
    int LayerCount() const { return int(layers_.size()); }
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    void SetController(AnimatorController* controller);
    /// Swaps the clips the states play; times and parameters carry on.
    void SetClipTable(ClipTable* table);

    /// Advances and evaluates now, as the frame does: root motion, pose, IK hook. Negative steps go back.
    void Update(float deltaTime);
    /// Starting state, starting parameters, no fades, no target match. The graph stays as its owner built it.
    void Reset();

    // Root motion of the last evaluation, in world space.
    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }
    Vec3 velocity() const { return velocity_; }
    /// Moves the object by the last root motion, as the engine does when no hook takes it.
    void ApplyBuiltinRootMotion();

    // Target matching on layer 0's state (the one being faded to, if any): brings the part to `position` by the
    // target time, on the axes `positionWeight` picks, only by adding to the root-motion delta, exactly at the end
    // whatever the distance. One at a time (a request while one runs is ignored); a request after its start time
    // begins at once, one after its end does nothing; another state on layer 0 cancels it.
    void MatchTarget(Vec3 position, Quat rotation, AvatarTarget target, Vec3 positionWeight, float rotationWeight,
                     float startNormalizedTime, float targetNormalizedTime = 1);
    bool isMatchingTarget() const { return match_.active; }
    /// Ends the match; with `complete`, the part is put on the point at once.
    void InterruptMatchTarget(bool complete = true);

    // IK, inside the IK hook. World space; weights clamp to 0..1 and go back to 0 after every evaluation.
    void SetIKPosition(IKGoal goal, Vec3 position);
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotation(IKGoal goal, Quat rotation);
    void SetIKRotationWeight(IKGoal goal, float weight);
    void SetIKHintPosition(IKGoal goal, Vec3 position);
    void SetIKHintPositionWeight(IKGoal goal, float weight);
    Vec3 GetIKPosition(IKGoal goal) const;
    Quat GetIKRotation(IKGoal goal) const;
    float GetIKPositionWeight(IKGoal goal) const;
    void SetLookAtPosition(Vec3 position);
    void SetLookAtWeight(float weight, float body = 0, float head = 1, float clamp = 0.5f);

    // The body
    Transform* GetBone(Bone bone) const;
    const Skeleton& skeleton() const { return skeleton_; }
    /// Where a body part is now, in world space.
    Vec3 TargetPosition(AvatarTarget target) const;
    const Pose& pose() const { return pose_; }

    /// The pose of a state at a normalised time, in the object's space, with the current parameters; changes
    /// nothing. With root motion, bones are placed where the motion from the state's start would have taken them.
    bool SampleState(std::string_view state, float normalizedTime, ModelPose& out, bool withRootMotion = false,
                     int layer = 0) const;
    /// A body part of a sampled state, in world space from the object's pose now.
    bool SampleTarget(std::string_view state, float normalizedTime, AvatarTarget target, Vec3& out,
                      bool withRootMotion = false, int layer = 0) const;
    /// Writes a state's pose at a normalised time onto the bones (contact sheets); the next evaluation replaces it.
    bool ShowState(std::string_view state, float normalizedTime, int layer = 0);

    /// Clips over the state machines.
    PoseGraph& graph() { return graph_; }

    /// The value a clip curve gives now; 0 when no playing clip has it.
    float GetCurveValue(std::string_view name) const;

private:
    /// A state playing on a layer, alone or in a fade.
    struct Instance {
        int state = -1;
        double time = 0;          ///< Normalised.
        double previousTime = 0;  ///< Before the last advance.
        double eventMark = 0;     ///< Events up to here have fired.
        float weight = 1;         ///< Of a state fading out: its weight when the fade began.
        uint64_t serial = 0;
    };
    struct Pending {
        int state = -1;
        float duration = 0;
        bool fixed = true;
        float offset = 0;
        float progress = 0;
        bool play = false;
    };
    struct Layer {
        Instance current;
        std::vector<Instance> fading;  ///< Older states of interrupted fades.
        Instance next;
        bool transitioning = false;
        float progress = 0;
        float durationSeconds = 0;
        float duration = 0;
        bool fixed = true;
        int entered = -1;  ///< State entered by a fade that ended in the last evaluation.
        float weight = 1;
        bool hasPending = false;
        Pending pending;
    };
    struct Match {
        bool active = false;
        uint64_t serial = 0;
        Vec3 position{0};
        Quat rotation = Identity();
        AvatarTarget target = AvatarTarget::Root;
        Vec3 weight{1};
        float rotationWeight = 0;
        float start = 0, end = 1;
    };
    struct Goal {
        Vec3 position{0};
        Quat rotation = Identity();
        Vec3 hint{0};
        float positionWeight = 0, rotationWeight = 0, hintWeight = 0;
    };
    struct FiredEvent {
        const ClipEvent* event;
    };

    using WeightedInstances = std::vector<std::pair<const Instance*, float>>;
    static void InstanceWeights(const Layer& layer, WeightedInstances& out);
    static float ClipSeconds(const Clip& clip, double normalized);
    /// The clips of a state's motion with their blend weights and mirroring.
    struct MotionClip {
        const Clip* clip;
        float weight;
        float speed;
        bool mirror;
    };
    void MotionClips(const AnimatorState& state, const ClipTable* table, std::vector<MotionClip>& out) const;

    void EvaluateController(const ClipTable* table, bool additive, Pose& pose, RootDelta& root) override;

    void Bind();
    void ResetParameters();
    void ResetLayers();
    ParameterValue* Param(std::string_view name, ParameterType type) const;
    void Warn(std::string_view what, std::string_view name) const;
    /// Logs a refused non-finite value; false, for use in conditions.
    bool Refuse(const char* what) const;
    float CleanWeight(float weight) const;
    void CheckClips() const;
    int ResolveLayer(std::string_view state, int layer) const;
    void Request(std::string_view state, int layer, float duration, bool fixed, float offset, float progress,
                 bool play);

    void Evaluate(float dt);
    void AdvanceLayer(int index, float dt);
    void ApplyPending(int index);
    void StartFade(int index, int state, float duration, bool fixed, float offset, float progress);
    bool TakeAutomaticTransition(int index);
    bool ConditionsHold(const StateTransition& t) const;
    void ConsumeTriggers(const StateTransition& t);
    void CollectEvents(int layer, const Instance& instance);
    void DriveCurves();
    bool SampleCurve(std::string_view curve, float& out) const;

    const AnimatorState* StateOf(int layer, int state) const;
    float StateSpeed(const AnimatorState& state) const;
    float MotionLength(const AnimatorState& state, const ClipTable* table) const;
    bool StateMirrored(const AnimatorState& state) const;
    void MotionWeights(const Motion& motion, std::vector<float>& weights) const;
    const Clip* ClipNamed(std::string_view name, const ClipTable* table) const;
    void SampleInstance(int layer, int state, double normalized, bool additive, const ClipTable* table,
                        Pose& pose) const;
    RootDelta InstanceRootMotion(int layer, int state, double from, double to, const ClipTable* table) const;
    AnimatorStateInfo InfoOf(int layer, const Instance& instance) const;
    const Instance* MatchedInstance() const;

    void ApplyTargetMatch(RootDelta& root, float dt);
    void DispatchEvents();
    void MoveByRootMotion();
    void RunRootMotionHooks();
    void WritePose(const Pose& pose);
    void RunIKPass();
    void PrepareGoals();
    void SolveGoals();
    Vec3 PartInModel(const ModelPose& model, AvatarTarget target) const;

    Skeleton skeleton_;
    PoseGraph graph_;
    Pose pose_;
    std::vector<Layer> layers_;
    mutable std::vector<ParameterValue> values_;
    mutable std::vector<AnimatorParameter> parameterList_;
    const AnimatorController* bound_ = nullptr;
    Match match_;
    std::array<Goal, kIKGoalCount> goals_;
    LookAtWeights lookAt_;
    Vec3 lookAtPosition_{0};
    Vec3 deltaPosition_{0};
    Quat deltaRotation_ = Identity();
    Vec3 velocity_{0};
    RootDelta root_;
    std::vector<FiredEvent> events_;
    /// Lists an evaluation fills, kept from frame to frame to spare heap allocations: one for each routine, since
    /// some of them call others while theirs is in use.
    struct Scratch {
        std::vector<MotionClip> sample, root, length, transition, events, curve;
        WeightedInstances layer, advance, curveLayer;
        std::vector<float> weights;
        std::vector<size_t> order;
        std::vector<Ref<Component>> rootMotionHooks, ikHooks;
    };
    mutable Scratch scratch_;
    mutable std::set<std::string, std::less<>> warned_;
    uint64_t nextSerial_ = 1;
    bool evaluating_ = false;
};

}  // namespace eng
