#pragma once
// Plays clips through its object's animation graph when number keys go down, so that the driver's scripts can
// show and check one-shot, masked, looping and slow-motion clips on a person: 1 the one-shot, 2 the masked
// one-shot, 3 the looping clip, 4 stops the looping clip, 5 the clip whose speed drives the game's time scale.
// Clip events in content may call its Cue, to show that they fire, and when.

#include <string>

#include "core/animation/anim_graph.h"
#include "core/animation/anim_graph_clip_info.h"
#include "engine/input/keys.h"
#include "engine/scene/component.h"

namespace app {

class ClipDeck : public eng::Component {
public:
    QM_Core::AnimGraphClipInfo oneShot;
    QM_Core::AnimGraphClipInfo masked;
    QM_Core::Mask maskedMask = QM_Core::Mask::Arm;
    QM_Core::AnimGraphClipInfo looping;
    QM_Core::Mask loopingMask = QM_Core::Mask::UpperBody;
    QM_Core::AnimGraphClipInfo slowMotion;

    bool playing = false;      ///< Read-out: a clip's weights routine runs.
    float normalizedTime = 0;  ///< Read-out: of that clip.
    int completed = 0;         ///< Read-out: clips that reported completion.
    int cues = 0;              ///< Read-out: timed clip events that called Cue.
    std::string lastCue;       ///< Read-out: the argument of the last one.

    /// A timed clip event's method: the character, then the event's one argument.
    void Cue(eng::Object& character, std::string name);

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Completed() { ++completed; }

    eng::Ref<QM_Core::AnimGraph> graph_;
};

}  // namespace app
