/*
 * Reveals a text one character at a time in a coroutine started whenever the panel is enabled. The
 * typing loop's sound handle is shared between the coroutine, which stops it after the last
 * letter, and OnDisable, which stops it when the panel closes early.
 */
#include "world/menus/game_info_panel.h"

#include "common/audio/sound.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_text.h"

namespace {
eng::ComponentRegistration<GameInfoPanel> registration("GameInfoPanel");
}  // namespace

void GameInfoPanel::Describe(eng::Fields& f) {
    f("InfoText", InfoText);
    f("NextBtn", NextBtn);
    f("TypingEffectSound", TypingEffectSound);
    f("fullText", fullText);
    f("typingSpeed", typingSpeed, {.unit = "s", .min = 0});
}

void GameInfoPanel::OnEnable() {
    StartRoutine(TypeText());
}

void GameInfoPanel::OnDisable() {
    StopTypingSound();
}

void GameInfoPanel::StopTypingSound() {
    if (auto* sounds = OpenWorldZorv::SoundManagerZorv::Instance()) sounds->StopLoopSound(loopingSound);
}

eng::Routine GameInfoPanel::TypeText() {
    co_await eng::Seconds(kStartDelay);
    if (NextBtn) NextBtn->SetActive(false);
    eng::UiText* text = InfoText.Get();
    if (!text) co_return;
    text->SetText(fullText);
    text->SetVisibleCharacters(0);
    // Read after SetText so that it counts the new text. An empty text gives 0, and the first pass
    // then shows the button at once.
    const int count = text->characterCount();
    if (auto* sounds = OpenWorldZorv::SoundManagerZorv::Instance())
        loopingSound = sounds->PlayLoopSound(TypingEffectSound, &transform(), false);
    while (true) {
        // Fetched again after each wait, as the text object may have been destroyed meanwhile.
        text = InfoText.Get();
        if (!text) co_return;
        if (text->visibleCharacters >= count) {
            StopTypingSound();
            if (NextBtn) NextBtn->SetActive(true);
            co_return;
        }
        text->SetVisibleCharacters(text->visibleCharacters + 1);
        co_await eng::Seconds(typingSpeed);
    }
}
