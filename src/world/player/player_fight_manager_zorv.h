#pragma once
// The feedback of fights in the city: a floating number over whatever takes damage, a floating death text over
// every fighter that falls, and the web line a fighter throws at his target in a combat clip. It also holds a
// spawner of enemy waves for trying fights out, which starts again after every cleared wave once begun.

#include <string>
#include <vector>

#include "common/ports/damage_numbers.h"
#include "common/ports/web_line.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Transform;
}

namespace OpenWorldZorv {
class Sound;
}

namespace QM_CombatCore {
class FighterCore;
}

class PlayerFightManagerZorv : public eng::Component, public IDamageNumbers, public IWebLine {
public:
    static constexpr float kWebWidth = 0.1f;      ///< m, both ends.
    static constexpr float kWebLifetime = 1;      ///< s of game time over which the line fades out.
    static constexpr float kWebTargetHeight = 1;  ///< m above the target's feet.
    static constexpr float kNextWaveDelay = 2;    ///< s of game time after a wave is cleared.

    eng::Vec3 DeathParticleOffset{0, 2, 0};             ///< m from the fighter.
    eng::Vec3 DamageNumberOffset{0, 2, 0};              ///< m from the damaged object.
    std::vector<std::string> EnemyDeathEffectParticle;  ///< Template paths; kept for a death effect.
    /// Floating-text templates (a FloatingText each): one at random per death, and per hit.
    std::vector<eng::Ref<eng::Object>> DeathTexts;
    std::vector<eng::Ref<eng::Object>> DamageNumbers;
    OpenWorldZorv::Sound* SpawnWebSound = nullptr;
    std::vector<std::string> EnemiesPrefab;  ///< Template paths of the test waves' enemies.
    std::vector<eng::Ref<eng::Transform>> SpawnPoints;
    std::vector<eng::Ref<eng::Object>> aliveEnemies;

    static PlayerFightManagerZorv* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void SpawnDamage(eng::Vec3 position, float damage) override;
    void SpawnDeathParticle(eng::Vec3 position) override;
    void ThrowWeb(eng::Object& fighter) override;
    void SpawnWave();

private:
    eng::Object* RandomTemplate(const std::vector<eng::Ref<eng::Object>>& templates);
    void OnWaveEnemyDeath(QM_CombatCore::FighterCore* fighter);
    eng::Routine FadeWeb(eng::Ref<eng::Object> line, eng::Color color);

    static inline eng::Ref<PlayerFightManagerZorv> instance_;
};
