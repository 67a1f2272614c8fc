#pragma once
// A short cutscene between mission steps: its object plays for CutSceneTime, or until skipped, while the hero
// camera (when asked) and the touch controls are hidden.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class GameUiManagerZorv;

class CutsceneController final : public eng::Component {
public:
    bool OnOffMainCamera = true;  ///< Hide the hero camera while playing and show it at the end.
    eng::Event<> OnCutscenePlay;
    eng::Event<> OnCutsceneFinished;
    float CutSceneTime = 0;  ///< s of game time it plays.

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDisable() override;

    void PlayCutscene();
    void SkipCutscene();
    void FinishCutscene();
    bool isCutscenePlaying() const { return isCutscenePlaying_; }

private:
    eng::Routine Play();
    void RestoreView();

    eng::RoutineHandle cutsceneRoutine;
    bool isCutscenePlaying_ = false;
    eng::Ref<GameUiManagerZorv> uiManager;
};

}  // namespace OpenWorldZorv
