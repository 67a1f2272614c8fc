/*
 * Turns presses of the number keys 1 to 5 into calls on the animation graph of the same object,
 * then copies the graph's state into public fields. OnStart fetches the graph and each OnUpdate
 * uses it, key handling first and read-outs last, so the fields are read after any call made in
 * that frame. Completions and cue events come back as calls that only update counters and a name.
 */
#include "app/drive/clip_deck.h"

#include "core/animation/type_cache.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace app {
namespace {
eng::ComponentRegistration<ClipDeck> registration("ClipDeck");
QM_Core::EventTargetRegistration<ClipDeck> events("ClipDeck", "app.ClipDeck",
                                                  {{"Cue", QM_Core::EventMethod(&ClipDeck::Cue)}});
}  // namespace

void ClipDeck::Cue(eng::Object&, std::string name) {
    ++cues;
    lastCue = std::move(name);
}

void ClipDeck::Describe(eng::Fields& f) {
    f("oneShot", oneShot);
    f("masked", masked);
    f("maskedMask", maskedMask);
    f("looping", looping);
    f("loopingMask", loopingMask);
    f("slowMotion", slowMotion);
    f("playing", playing);
    f("normalizedTime", normalizedTime);
    f("completed", completed);
    f("cues", cues);
    f("lastCue", lastCue);
}

void ClipDeck::OnStart() {
    graph_ = Get<QM_Core::AnimGraph>();
}

void ClipDeck::OnUpdate() {
    QM_Core::AnimGraph* graph = graph_.Get();
    // Without a graph the keys do nothing and the read-outs keep their last values.
    if (!graph) return;
    const eng::Input& input = world().input();
    // Every clip started here hands over this same callback, so `completed` counts across clips
    // without telling which one ended.
    auto done = [this] { Completed(); };
    if (input.GetKeyDown(eng::Key::Alpha1))
        graph->Crossfade(nullptr, &oneShot, true, QM_Core::Mask::Null, false, 0.2f, 0.2f, 1, {}, done);
    if (input.GetKeyDown(eng::Key::Alpha2))
        graph->Crossfade(nullptr, &masked, true, maskedMask, false, 0.2f, 0.2f, 1, {}, done);
    if (input.GetKeyDown(eng::Key::Alpha3))
        graph->PlayLoopingAnimation(nullptr, &looping, loopingMask, false, false, 0.2f, 0.2f, 1, {}, done);
    if (input.GetKeyDown(eng::Key::Alpha4)) graph->StopLoopingAnimations(false);
    if (input.GetKeyDown(eng::Key::Alpha5))
        graph->Crossfade(nullptr, &slowMotion, true, QM_Core::Mask::Null, false, 0.2f, 0.2f, 1, {}, done);
    playing = graph->isPlayingAnimation();
    normalizedTime = graph->currentClipStateInfo.normalizedTime;
}

}  // namespace app
