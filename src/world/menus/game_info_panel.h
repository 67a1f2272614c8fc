#pragma once
// Types an information text letter by letter to a typing sound, then shows the button that moves on. Each time the
// panel is shown the typing starts again from the first letter.

#include <string>

#include "common/audio/sound_manager_zorv.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {
class Sound;
}
namespace eng {
class UiText;
}

class GameInfoPanel final : public eng::Component {
public:
    static constexpr float kStartDelay = 0.05f;  ///< s before the first letter.

    eng::Ref<eng::UiText> InfoText;
    eng::Ref<eng::Object> NextBtn;
    OpenWorldZorv::Sound* TypingEffectSound = nullptr;
    std::string fullText;
    float typingSpeed = 0.02f;  ///< s between two letters.
    OpenWorldZorv::LoopingSoundHandle loopingSound;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    /// Hidden mid-text, the routine ends with the panel: the loop is stopped here so that it does not play on.
    void OnDisable() override;

private:
    eng::Routine TypeText();
    void StopTypingSound();
};
