/*
 * Completes a mission step by showing its lines on the shared dialogue panel. StartObjective turns
 * the lines into panel contexts with MakeDialogue and hangs the completion callback on the last
 * one. It keeps the panel's serial number, by which ResetObjectives later recognises its own
 * dialogue.
 */
#include "missions/dialogue/dialogue_objective.h"

#include "common/ports/player_profile.h"
#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "missions/dialogue/dialogue_ui_manager.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<DialogueObjective> registration("DialogueObjective");
}

void DialougeLine::Describe(eng::Fields& f) {
    f("Character", Character);
    f("dialogueText", dialogueText);
}

std::vector<DialogueContext> MakeDialogue(const std::vector<DialougeLine>& lines, const std::string& npcName,
                                          const std::string& npcIcon, std::function<void()> onLast) {
    // Without a profile, the hero's lines carry this name and no icon.
    std::string playerName = "Player", playerIcon;
    if (auto* profile = Port<IPlayerProfile>::Get()) {
        playerName = profile->PlayerName();
        playerIcon = profile->PlayerIcon();
    }
    std::vector<DialogueContext> contexts;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool npc = lines[i].Character == DialougeCharacter::NPC;
        // Only the last context gets onLast: with three lines, i = 2 is the one where i + 1 equals
        // the size. An empty list gives no contexts, and so no callback.
        contexts.emplace_back(npc ? npcName : playerName, npc ? npcIcon : playerIcon, lines[i].dialogueText,
                              i + 1 == lines.size() ? onLast : nullptr);
    }
    return contexts;
}

void DialogueObjective::Describe(eng::Fields& f) {
    f("NpcName", NpcName);
    f("NpcIcon", NpcIcon);
    f("dialogueLines", dialogueLines);
}

void DialogueObjective::InitializeObjective() {
    SetIsCompleted(false);
}

void DialogueObjective::StartObjective() {
    SetIsCompleted(false);
    auto done = [self = eng::Ref<DialogueObjective>(this)] {
        if (self) self->OnDialogueFinished();
    };
    // With no lines there is no last OK to wait for, so the step completes at once.
    if (dialogueLines.empty()) {
        done();
        return;
    }
    DialogueUIManager* panel = DialogueUIManager::instance();
    if (!panel) return;
    panel->Show(MakeDialogue(dialogueLines, NpcName, NpcIcon, done));
    // Read after Show, which is what advances the serial.
    shownSerial_ = panel->showSerial();
}

void DialogueObjective::OnDialogueFinished() {
    // Cleared before completing, so a reset set off by the completion does not close the panel
    // from inside its own OK handler.
    shownSerial_ = 0;
    CompleteObjective();
}

void DialogueObjective::ResetObjectives() {
    SetIsCompleted(false);
    // A dialogue left open by a failed mission would otherwise go on to its last OK and complete it.
    DialogueUIManager* panel = DialogueUIManager::instance();
    // A different serial means another dialogue has taken the panel since, and that one must stay
    // open.
    if (panel && shownSerial_ != 0 && panel->showSerial() == shownSerial_ && panel->isOpen()) panel->CloseDialogue();
    shownSerial_ = 0;
}

}  // namespace OpenWorldZorv
