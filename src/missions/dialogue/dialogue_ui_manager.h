#pragma once
// The gameplay scene's one dialogue panel: it takes a list of lines, hides chosen HUD pieces, types each line with
// a typing sound, and moves on with its OK button.

#include <functional>
#include <string>
#include <vector>

#include "common/audio/sound_manager_zorv.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tweens.h"

namespace eng {
class UiButton;
class UiText;
}  // namespace eng

namespace OpenWorldZorv {

class Sound;

/// One line to show: who speaks, their icon, what they say and what follows it.
struct DialogueContext {
    std::string name;
    std::string icon;  ///< An icon name; empty for none.
    std::string line;
    std::function<void()> onDone;

    DialogueContext(std::string name, std::string icon, std::string line, std::function<void()> onDone = nullptr)
        : name(std::move(name)), icon(std::move(icon)), line(std::move(line)), onDone(std::move(onDone)) {}
};

class DialogueUIManager final : public eng::Component {
public:
    eng::Ref<eng::Object> dialoguePanel;
    eng::Ref<eng::UiText> characterIconImage;  ///< Shows the speaker's icon.
    eng::Ref<eng::UiText> characterNameText;
    eng::Ref<eng::UiText> dialogueBodyText;
    eng::Ref<eng::UiButton> okButton;
    float typewriterSpeed = 40;  ///< Characters a second.
    std::vector<eng::Ref<eng::Object>> hudElementsToHide;
    Sound* TypingSound = nullptr;

    static DialogueUIManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void Show(DialogueContext context);
    void Show(std::vector<DialogueContext> contexts);
    void HandleOKClicked();
    void CloseDialogue();

    bool isOpen() const;
    bool isTyping() const { return isTyping_; }
    /// The contexts shown now: a caller that owns them can tell its own dialogue apart.
    uint64_t showSerial() const { return showSerial_; }

private:
    void ShowCurrentLine();
    void StartTypewriter();
    void StopTyping();
    void SetVisibleCharacters(int count);

    static inline eng::Ref<DialogueUIManager> instance_;
    std::vector<DialogueContext> currentContexts;
    size_t currentIndex = 0;
    eng::TweenHandle typingTween;
    bool isTyping_ = false;
    std::string fullText;
    LoopingSoundHandle loopingSoundHandle;
    uint64_t showSerial_ = 0;
};

}  // namespace OpenWorldZorv
