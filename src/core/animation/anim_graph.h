#pragma once
// Plays stand-alone clips over a character's animator controller, so that any system can show a clip that has no
// state in the controller. One-shot clips fade in, play once and fade back to what lies beneath; looping clips stay
// until stopped. A clip may cover part of the body (a Mask) or add on top of the pose, drive its own speed or the
// game's time scale by a curve, and fire timed events and callbacks. The controller's clip table can be swapped for
// a weapon set with a short cross-fade that keeps the animator's parameters and the transition in progress.
//
// The chain over the animator's pose graph, from the output down:
//   actionMixer <- nonLoopActionMixer (one-shot clips stack here) <- loopActionMixer (looping clips stack here)
//   <- animatorMixer (input 0 the controller stage, inputs 1 and 2 swapped clip tables) <- animatorOutput
//   <- playableAnimator
// A clip gets its own two-input clip mixer on top of its action mixer: input 0 what lay there before, input 1 it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/animation/action_data.h"
#include "core/animation/anim_graph_clip_info.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_graph.h"
#include "engine/animation/skeleton.h"
#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class Clip;
class ClipTable;
}  // namespace eng

namespace QM_Core {

/// Which part of the body a clip covers.
enum class Mask : int32_t {
    Null = 0,  ///< The whole body.
    Arm = 1,
    UpperBody = 2,
    RightHand = 3,
    LeftHand = 4,
    UpperBodyWithRoot = 5,
    RightArm = 6,
    UpperBodyWithoutArm = 7,
};
constexpr auto EnumNames(Mask) {
    return eng::NameList("Null", "Arm", "UpperBody", "RightHand", "LeftHand", "UpperBodyWithRoot", "RightArm",
                         "UpperBodyWithoutArm");
}

/// Which clip drives the game's time scale, and the scale it started from.
struct TimeScaleOwnerRecord {
    std::string id;  ///< Empty: no clip.
    float baseScale = 1;
};

class AnimGraph : public eng::Component {
public:
    enum class UpdateMode : int32_t { Normal = 0, Unscaled = 1 };

    /// The clip whose weights routine started last; fighters time their attacks by it.
    struct CurrentClipStateInfo {
        std::shared_ptr<const AnimGraphClipInfo> currentClipInfo;  ///< Cleared when a one-shot clip ends.
        eng::PoseNode currentMixer;
        float normalizedTime = 0;
        float timer = 0;       ///< s
        float deltaTime = 0;   ///< s, the last step: frame time × playback speed.
        float clipLength = 0;  ///< s, as used for timing.
    };

    /// One transition of the animator's layer 0.
    struct TransitionData {
        uint32_t currentShortNameHash = 0;
        float currentNormalizedTime = 0;
        uint32_t NextShortNameHash = 0;
        float NextNormalizedTime = 0;
        float tranistionDuration = 0;
        float normalizedTransition = 0;
        bool durationUnitIsSeconds = true;
    };

    /// Shared by every graph: one clip at a time drives the game's time scale.
    static TimeScaleOwnerRecord TimeScaleOwner;

    eng::Ref<eng::Animator> animator;  ///< The animator of the same object when not set.
    UpdateMode updateMode = UpdateMode::Normal;
    bool currentAnimationIsAdditive = false;
    CurrentClipStateInfo currentClipStateInfo;

    eng::PoseNode actionMixer, nonLoopActionMixer, loopActionMixer, animatorMixer;
    eng::PoseNode animatorOutput, defaultAnimatorOutput, playableAnimator, currentPlayableMixer;
    eng::BodyMask armMask, upperBodyMask, rightHandMask, upperBodyWithRoot, rightArm, leftHandMask, upperBodyWithoutArm;

    std::map<std::string, std::pair<eng::ParameterType, float>> savedParameters;  ///< Kept across a swap.
    std::vector<TransitionData> transitionDatas;  ///< Layer 0's transitions, recorded every frame.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    using UpdateCallback = std::function<void(float normalizedTime, float seconds)>;

    /// Plays a one-shot clip; a clip info with a clip replaces the clip and the transitions given here.
    void Crossfade(const eng::Clip* clip, const AnimGraphClipInfo* clipInfo = nullptr, bool transitionBack = true,
                   Mask mask = Mask::Null, bool isAdditiveLayerAnimation = false, float transitionIn = 0.2f,
                   float transitionOut = 0.2f, float animationSpeed = 1, UpdateCallback onAnimationUpdate = {},
                   std::function<void()> OnComplete = {}, bool overridableByAnimator = false,
                   std::vector<ActionData> actions = {});
    /// The routine behind every clip. Awaited, it ends once the clip is done and handed back and OnComplete ran.
    eng::Routine CrossfadeAsync(const eng::Clip* clip, const AnimGraphClipInfo* clipInfo = nullptr,
                                bool isLoopingAnimation = false, bool isActAsAnimatorOutput = false,
                                bool transitionBack = true, Mask mask = Mask::Null,
                                bool isAdditiveLayerAnimation = false, float transitionIn = 0.2f,
                                float transitionOut = 0.2f, float animationSpeed = 1,
                                UpdateCallback onAnimationUpdate = {}, std::function<void()> OnComplete = {},
                                bool overridableByAnimator = false, std::vector<ActionData> actions = {});
    /// Plays a clip that stays until StopLoopingAnimations; OnComplete runs when it has faded in.
    void PlayLoopingAnimation(const eng::Clip* clip, const AnimGraphClipInfo* clipInfo = nullptr,
                              Mask mask = Mask::Null, bool isActAsAnimatorOutput = false,
                              bool isAdditiveLayerAnimation = false, float transitionIn = 0.2f,
                              float transitionOut = 0.2f, float animationSpeed = 1,
                              UpdateCallback onAnimationUpdate = {}, std::function<void()> OnComplete = {});
    /// removeAll false: fades out the newest looping clip; true: removes every looping clip at once.
    void StopLoopingAnimations(bool removeAll);
    /// Removes every one-shot clip at once.
    void StopCurrentNonLoopingAnimation();

    /// Swaps the controller's clips for a weapon set (nullptr: back to the base set).
    void UpdateOverrideController(const eng::ClipTable* overrideController, bool makeTransition = true);
    eng::Routine UpdateOverrideControllerAsync(const eng::ClipTable* overrideController, bool makeTransition = true);

    /// Rebuilds the graph over the controller; every clip and swapped set is dropped.
    void ResetAnimationGraph();
    void SetUpdateMode(UpdateMode mode) { updateMode = mode; }
    eng::PoseGraph* Graph() const;
    /// s; real time in Unscaled mode.
    float DeltaTime() const;
    const AnimGraphClipInfo* currentClipInfo() const { return currentClipStateInfo.currentClipInfo.get(); }
    bool isPlayingAnimation() const { return currentClipStateInfo.currentClipInfo != nullptr; }
    /// nullptr for Null and for numbers outside the enumeration.
    const eng::BodyMask* GetAvatarMask(Mask mask) const;

    // Controller swaps and the transition pose.
    eng::Routine MakeTransition(int sourPort, int destPort);
    void SaveAnimatorParameters();
    void RestoreAnimatorParameters();
    void SaveTransitionData();
    void ResetTransitionPose();

private:
    struct WeightsRun;

    void CreateGraph(const eng::ClipTable* runtimeAnimatorController = nullptr);
    void CreateDefaultMask();
    eng::PoseNode GetActionMixer(bool isLoopingAnimation) const;
    eng::Routine UpdateWeights(std::shared_ptr<WeightsRun> run);
    eng::Routine ConnectPlayables(eng::PoseNode outputMixer, eng::PoseNode inputMixer);
    void CollectPlayables(eng::PoseNode current, eng::PoseNode target, std::vector<eng::PoseNode>& collected) const;
    eng::Routine ChangePreviousPlayableWeight(eng::PoseNode currentMixer, eng::PoseNode mixer);
    eng::Routine LoopingAnimationTransitionback();
    /// Brings the pose up to date with the graph now, as a zero-length step.
    void EvaluateGraph();
    float FrameTime() const { return DeltaTime(); }
};

constexpr auto EnumNames(AnimGraph::UpdateMode) {
    return eng::NameList("Normal", "Unscaled");
}

}  // namespace QM_Core
