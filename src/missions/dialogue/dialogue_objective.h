#pragma once
// A mission step spoken between the hero and one other character; it completes after the last line's OK.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/enum_names.h"
#include "missions/objectives/mission_objective.h"

namespace OpenWorldZorv {

struct DialogueContext;

enum class DialougeCharacter : int32_t { Player = 0, NPC = 1 };
constexpr auto EnumNames(DialougeCharacter) {
    return eng::NameList("Player", "NPC");
}

struct DialougeLine {
    DialougeCharacter Character = DialougeCharacter::Player;
    std::string dialogueText = "Hello!";

    void Describe(eng::Fields& f);
};

/// The lines as the dialogue panel shows them: the hero's name and icon on his lines, the other's on theirs, and
/// onLast after the last one.
std::vector<DialogueContext> MakeDialogue(const std::vector<DialougeLine>& lines, const std::string& npcName,
                                          const std::string& npcIcon, std::function<void()> onLast);

class DialogueObjective final : public MissionObjective {
public:
    std::string NpcName;
    std::string NpcIcon;  ///< An icon name.
    std::vector<DialougeLine> dialogueLines;

    void Describe(eng::Fields& f) override;

    void StartObjective() override;
    void UpdateObjective() override {}
    void InitializeObjective() override;
    void ResetObjectives() override;
    void OnDialogueFinished();

private:
    uint64_t shownSerial_ = 0;  ///< The panel's showing of this objective's lines; 0 for none.
};

}  // namespace OpenWorldZorv
