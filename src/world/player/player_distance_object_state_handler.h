#pragma once
// Watches how far objects are from the current player, and switches each on or off once a distance is crossed.

#include <functional>
#include <set>

#include "common/ports/distance_watch.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class PlayerDistanceObjectStateHandler : public eng::Component, public IDistanceWatch {
public:
    static PlayerDistanceObjectStateHandler* instance() { return instance_.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    /// The first test runs inside the call; then one a frame until the watch completes.
    void ObjectStatus(eng::Object* obj, float distance, bool isFar, bool state,
                      std::function<void()> OnStatusComplete) override;
    /// The current player's transform; nullptr without a player manager or a player.
    eng::Transform* GetPlayer() const;
    bool IsWatching(eng::Object* obj) const { return running_.count(eng::Ref<eng::Object>(obj)) > 0; }

private:
    eng::Routine Watch(eng::Ref<eng::Object> obj, float distance, bool isFar, bool state,
                       std::function<void()> onComplete);

    static inline eng::Ref<PlayerDistanceObjectStateHandler> instance_;
    std::set<eng::Ref<eng::Object>> running_;
};
