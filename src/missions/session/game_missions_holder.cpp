/*
 * Picks a point index from the stored mission level, and switches the music, plays the sound and
 * raises the level as missions start and complete.
 */
#include "missions/session/game_missions_holder.h"

#include "common/audio/game_bg_music_manager_zorv.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/economy/player_economy_manager.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {

void GameMissionsHolder::Describe(eng::Fields& f) {
    f("CompleteSoundEffect", CompleteSoundEffect);
    f("StartMissionSound", StartMissionSound);
}

// With 5 points, level 2 gives index 2, while level 5 or more draws at random from 0 to 4. count
// must be above 0; Choose checks that first.
int GameMissionsHolder::ChooseIndex(MissionType type, int count) {
    int index = PlayerEconomyManager::GetMissionLevel(world(), type);
    if (index >= count) index = world().random().Range(0, count);
    return index;
}

void GameMissionsHolder::AnnounceStart(GameMusicState music) {
    if (auto* musicManager = GameBGMusicManagerZorv::Instance()) musicManager->SetState(music);
    if (auto* sounds = SoundManagerZorv::Instance())
        sounds->PlaySound(StartMissionSound, transform().position(), false);
}

void GameMissionsHolder::AnnounceComplete(MissionType type) {
    if (auto* musicManager = GameBGMusicManagerZorv::Instance()) musicManager->SetState(GameMusicState::FreeRoam);
    // The raised level is what makes the next ChooseIndex move on to the following point.
    PlayerEconomyManager::IncreaseMissionLevel(world(), type, 1);
    if (auto* sounds = SoundManagerZorv::Instance())
        sounds->PlaySound(CompleteSoundEffect, transform().position(), false);
}

}  // namespace OpenWorldZorv
