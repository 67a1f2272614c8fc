#pragma once
// One wave of the arena: how long it may last, what clearing it pays, what it sends and how fast.

#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace OpenWorldZorv {

class GameEnemiesType;

struct ArenaWaveData {
    std::string WaveNo = "Wave 1";  ///< A label for whoever edits the content; the game does not read it.
    float WaveTime = 300;           ///< s: the wave's countdown.
    int RewardAmount = 200;         ///< Cash for clearing it.
    std::vector<GameEnemiesType*> EnemiesType;
    int EnemyCount = 4;
    float DelayBetweenSpawns = 0.8f;  ///< s of game time between two portals opening.

    void Describe(eng::Fields& f);
};

}  // namespace OpenWorldZorv
