/*
 * Decides whether an ability may be used and takes the charge in the same call. OnCreate indexes
 * the entries by type, and CanUse and the refill find them through that index. An empty entry goes
 * into a waiting state that ends in CompleteRefill, with new charges, or in RefillNotShown, with
 * none. Both start a cooldown, so no use is granted directly after a video.
 */
#include "world/powerups/power_ups_usage_manager.h"

#include "common/ports/port.h"
#include "engine/data/enum_names.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/ads/ads_manager.h"
#include "services/ads/second_net_ads_manager.h"

namespace {
eng::ComponentRegistration<PowerUpsUsageManager> registration("PowerUpsUsageManager");
}

void PowerUpsUsageManager::Describe(eng::Fields& f) {
    f("powerUps", powerUps);
}

void PowerUpsUsageManager::OnCreate() {
    instance_.Reset(this);
    Port<IPowerUpRations>::Register(*this);
    _map.clear();
    for (size_t i = 0; i < powerUps.size(); ++i) {
        _map[powerUps[i].type] = i;  // a later entry of one type replaces an earlier one
        powerUps[i].Initialize();
    }
}

void PowerUpsUsageManager::OnDestroy() {
    Port<IPowerUpRations>::Unregister(*this);
    // Cleared only while it still points here, so that a successor which has already registered
    // keeps its place.
    if (instance_.Get() == this) instance_.Reset();
}

float PowerUpsUsageManager::Now() const {
    return float(world().time().time);
}

// The map holds indices, which stay valid when the vector reallocates; the range test covers a
// vector that has shrunk since OnCreate.
PowerUpData* PowerUpsUsageManager::Find(PowerUpType type) {
    auto it = _map.find(type);
    return it == _map.end() || it->second >= powerUps.size() ? nullptr : &powerUps[it->second];
}

bool PowerUpsUsageManager::CanUse(PowerUpType type) {
    PowerUpData* entry = Find(type);
    if (!entry) {
        eng::log::Error("[PowerUpsUsageManager] {} is not configured", eng::NameOf(type));
        return false;
    }
    if (entry->isWaitingForAd) return false;
    if (Now() < entry->lastUseTime) return false;
    // Reached only after the waiting and cooldown tests, so an empty ability asks for one video at
    // a time. With 3 charges, the fourth request asks for it.
    if (entry->currentCount <= 0) {
        TriggerAdRefill(*entry);
        return false;
    }
    --entry->currentCount;
    // Stores the end of the cooldown: a use at 10 s with a cooldown of 2 refuses requests until 12
    // s, and one at exactly 12 s passes.
    entry->lastUseTime = Now() + entry->cooldown;
    entry->UpdateUI();
    return true;
}

void PowerUpsUsageManager::TriggerAdRefill(PowerUpData& entry) {
    // Set before the video is requested, since the reward may be paid inside that call and has to
    // find the entry waiting.
    entry.isWaitingForAd = true;
    entry.UpdateUI();
    const PowerUpType type = entry.type;
    Ads_Manager* ads = Ads_Manager::instance;
    // Without an ads manager the refill is given at once.
    if (!ads) {
        CompleteRefill(type);
        return;
    }
    if (SecondNetAdsManager* network = ads->SecondNetAds.Get())
        network->ShowInterstitial([self = eng::Ref<PowerUpsUsageManager>(this), type] {
            if (self) self->CompleteRefill(type);
        });
    PowerUpData* waiting = Find(type);
    if (!waiting || !waiting->isWaitingForAd) return;  // paid inside the call
    // The network answers a missing connection or an unloaded ad with a toast alone.
    if (Ads_Manager::interReward)
        waiting->adOnScreen = true;
    else
        RefillNotShown(*waiting);
}

void PowerUpsUsageManager::OnUpdate() {
    // A video that fails on the screen drops its reward without a word; the shared flag tells.
    if (Ads_Manager::interReward) return;
    for (PowerUpData& entry : powerUps)
        if (entry.isWaitingForAd && entry.adOnScreen) RefillNotShown(entry);
}

void PowerUpsUsageManager::RefillNotShown(PowerUpData& entry) {
    entry.isWaitingForAd = entry.adOnScreen = false;
    entry.lastUseTime = Now() + entry.cooldown;
    entry.UpdateUI();
}

void PowerUpsUsageManager::CompleteRefill(PowerUpType type) {
    PowerUpData* entry = Find(type);
    if (!entry) return;
    // The count is set, not added to.
    entry->currentCount = entry->RewardedCount;
    entry->isWaitingForAd = entry->adOnScreen = false;
    entry->lastUseTime = Now() + entry->cooldown;
    entry->UpdateUI();
}
