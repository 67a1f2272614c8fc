#pragma once
// One wave of enemies: the kinds it draws from, where they appear and how many it tries to put there.

#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace eng {
class Fields;
class Transform;
}  // namespace eng

namespace OpenWorldZorv {

class GameEnemiesType;

struct LevelEnemyData {
    std::string WaveNo = "Wave 1";  ///< A label for whoever edits the content; the game does not read it.
    std::vector<GameEnemiesType*> EnemiesType;
    std::vector<eng::Ref<eng::Transform>> SpawnPoints;
    int SpawnCount = 1;

    void Describe(eng::Fields& f);
};

}  // namespace OpenWorldZorv
