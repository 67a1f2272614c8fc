#pragma once
// The rations of the hook, the dodge and the four power-ups. Each use takes a charge and starts a cooldown; with
// no charge left the next request asks for a video that refills the ability, and is itself refused.

#include <map>
#include <vector>

#include "common/ports/power_up_rations.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "world/powerups/power_up_data.h"

class PowerUpsUsageManager : public eng::Component, public IPowerUpRations {
public:
    std::vector<PowerUpData> powerUps;

    static PowerUpsUsageManager* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    bool CanUse(PowerUpType type) override;
    void TriggerAdRefill(PowerUpData& entry);
    /// The entry of that ability; nullptr when none is configured.
    PowerUpData* Find(PowerUpType type);

private:
    void CompleteRefill(PowerUpType type);
    /// The refill's video never showed, or failed on the screen: nothing is given, and the cooldown keeps a held
    /// key from asking again at once.
    void RefillNotShown(PowerUpData& entry);
    float Now() const;

    static inline eng::Ref<PowerUpsUsageManager> instance_;
    std::map<PowerUpType, size_t> _map;
};
