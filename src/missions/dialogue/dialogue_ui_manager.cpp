/*
 * Shows a list of dialogue contexts one at a time, typing each with a tween and a looping sound.
 * Show stores the list and advances the serial, ShowCurrentLine fills in the speaker, and
 * StartTypewriter reveals the text. HandleOKClicked first completes a line still being typed; the
 * next click runs that line's callback and moves on, closing after the last. currentContexts and
 * currentIndex hold the position, and StopTyping is the common way out of typing.
 */
#include "missions/dialogue/dialogue_ui_manager.h"

#include <algorithm>
#include <cmath>

#include "common/audio/sound.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<DialogueUIManager> registration("DialogueUIManager");

/// Characters of the text as shown, where the text cannot be laid out (no UI): tags count nothing, an icon one.
int CountShownCharacters(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                // Adds 1 for an icon tag and 0 for other tags. "<icon=a><b>Hi</b>" counts 3: the
                // icon, H and i. A '<' with no closing '>' falls through and counts as an ordinary
                // character.
                count += text.compare(i, 6, "<icon=") == 0;
                i = end;
                continue;
            }
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // such as é counts once.
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    }
    return count;
}
}  // namespace

void DialogueUIManager::Describe(eng::Fields& f) {
    f("dialoguePanel", dialoguePanel);
    f("characterIconImage", characterIconImage);
    f("characterNameText", characterNameText);
    f("dialogueBodyText", dialogueBodyText);
    f("okButton", okButton);
    f("typewriterSpeed", typewriterSpeed, {.unit = "1/s", .min = 0});
    f("hudElementsToHide", hudElementsToHide);
    f("TypingSound", TypingSound);
    f.Method("HandleOKClicked", &DialogueUIManager::HandleOKClicked);
    f.Method("CloseDialogue", &DialogueUIManager::CloseDialogue);
}

void DialogueUIManager::OnCreate() {
    // The first panel keeps the role and a later one destroys its own object. OnDestroy makes the
    // same check, so the duplicate's end does not clear instance_.
    if (instance_ && instance_.Get() != this) {
        world().Destroy(object());
        return;
    }
    instance_.Reset(this);
    if (dialoguePanel) dialoguePanel->SetActive(false);
    if (okButton) okButton->OnClick.Add(this, &DialogueUIManager::HandleOKClicked);
}

void DialogueUIManager::OnDestroy() {
    if (instance_.Get() != this) return;
    instance_.Reset();
    if (okButton) okButton->OnClick.Remove(this, &DialogueUIManager::HandleOKClicked);
    StopTyping();
}

bool DialogueUIManager::isOpen() const {
    return dialoguePanel && dialoguePanel->activeSelf();
}

void DialogueUIManager::Show(DialogueContext context) {
    std::vector<DialogueContext> one;
    one.push_back(std::move(context));
    Show(std::move(one));
}

void DialogueUIManager::Show(std::vector<DialogueContext> contexts) {
    // An empty list changes nothing, which keeps currentContexts[currentIndex] valid in
    // ShowCurrentLine. A filled list replaces a dialogue still open, and the callbacks left in the
    // old one are not run.
    if (contexts.empty()) return;
    currentContexts = std::move(contexts);
    currentIndex = 0;
    ++showSerial_;
    for (auto& element : hudElementsToHide)
        if (element) element->SetActive(false);
    if (dialoguePanel) dialoguePanel->SetActive(true);
    ShowCurrentLine();
}

void DialogueUIManager::ShowCurrentLine() {
    const DialogueContext& context = currentContexts[currentIndex];
    if (characterNameText) characterNameText->text = context.name;
    if (characterIconImage) {
        characterIconImage->text = context.icon.empty() ? "" : "<icon=" + context.icon + ">";
        characterIconImage->SetEnabled(!context.icon.empty());
    }
    fullText = context.line;
    StartTypewriter();
}

void DialogueUIManager::SetVisibleCharacters(int count) {
    if (!dialogueBodyText) return;
    dialogueBodyText->text = fullText;
    dialogueBodyText->visibleCharacters = count;
}

void DialogueUIManager::StartTypewriter() {
    // A line shown while another types: its loop ends before the new one starts.
    StopTyping();
    isTyping_ = true;
    // Puts the new line into the text element before characterCount is asked for below; otherwise
    // the count would belong to the previous line.
    SetVisibleCharacters(0);
    if (auto* sounds = SoundManagerZorv::Instance())
        loopingSoundHandle = sounds->PlayLoopSound(TypingSound, &transform(), false);
    int length = dialogueBodyText ? dialogueBodyText->characterCount() : 0;
    if (length == 0) length = CountShownCharacters(fullText);
    auto* tweens = world().module<eng::Tweens>();
    // 80 characters at 40 a second take 2 s. The floor of 1 avoids a division by zero when the
    // speed is set to 0.
    const float seconds = float(length) / std::max(typewriterSpeed, 1.0f);
    // Without a tween module nothing would advance the text, so the whole line is shown at once;
    // -1 stands for no limit here.
    if (!tweens) {
        StopTyping();
        SetVisibleCharacters(-1);
        return;
    }
    typingTween = tweens->Value(
        0.0f, float(length), seconds,
        [self = eng::Ref<DialogueUIManager>(this), length](float value) {
            // The fraction is cut off: at 12.9 twelve characters show, and the next appears when
            // the value reaches 13.
            if (self) self->SetVisibleCharacters(std::clamp(int(value), 0, length));
        },
        this);
    typingTween.SetEase(eng::Ease::Linear)
        .OnComplete(
            [self = eng::Ref<DialogueUIManager>(this)] {
                if (!self) return;
                self->StopTyping();
                self->SetVisibleCharacters(-1);
            },
            this);
}

void DialogueUIManager::StopTyping() {
    typingTween.Kill();
    typingTween = {};
    isTyping_ = false;
    if (auto* sounds = SoundManagerZorv::Instance()) sounds->StopLoopSound(loopingSoundHandle);
    loopingSoundHandle = {};
}

void DialogueUIManager::HandleOKClicked() {
    // After CloseDialogue the list is empty and the index 0, so a late click ends here.
    if (currentIndex >= currentContexts.size()) return;
    if (isTyping_) {
        StopTyping();
        SetVisibleCharacters(-1);
        return;
    }
    // The callback may show a new dialogue; this one's list is no longer looked at then.
    const uint64_t serial = showSerial_;
    // Copied out of the list because the callback may call Show, which replaces currentContexts
    // and would destroy the function while it runs.
    std::function<void()> done = currentContexts[currentIndex].onDone;
    if (done) done();
    // If the callback showed a new list, its index is already 0; going on would skip that list's
    // first line.
    if (serial != showSerial_) return;
    ++currentIndex;
    if (currentIndex < currentContexts.size())
        ShowCurrentLine();
    else
        CloseDialogue();
}

// Does not run onDone, so closing early leaves the dialogue's owner without its completion call.
void DialogueUIManager::CloseDialogue() {
    StopTyping();
    if (dialoguePanel) dialoguePanel->SetActive(false);
    for (auto& element : hudElementsToHide)
        if (element) element->SetActive(true);
    currentContexts.clear();
    currentIndex = 0;
}

}  // namespace OpenWorldZorv
