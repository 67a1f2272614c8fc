/*
 * Runs one coroutine per watched object, comparing its distance to the current player frame by
 * frame until the condition holds. ObjectStatus is the way in, and running_ holds the objects
 * under watch: a second request for one of them is dropped together with its callback.
 */
#include "world/player/player_distance_object_state_handler.h"

#include "common/ports/port.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "world/player/player_manager.h"

namespace {
eng::ComponentRegistration<PlayerDistanceObjectStateHandler> registration("PlayerDistanceObjectStateHandler");
}

void PlayerDistanceObjectStateHandler::OnCreate() {
    instance_.Reset(this);
    Port<IDistanceWatch>::Register(*this);
}

void PlayerDistanceObjectStateHandler::OnDestroy() {
    Port<IDistanceWatch>::Unregister(*this);
    // Cleared only if it still points here, so a newer instance is not lost.
    if (instance_.Get() == this) instance_.Reset();
}

void PlayerDistanceObjectStateHandler::ObjectStatus(eng::Object* obj, float distance, bool isFar, bool state,
                                                    std::function<void()> OnStatusComplete) {
    eng::Ref<eng::Object> key(obj);
    if (!obj || running_.count(key)) return;
    running_.insert(key);  // Before the first test, which may already end the watch.
    StartRoutine(Watch(key, distance, isFar, state, std::move(OnStatusComplete)));
}

eng::Transform* PlayerDistanceObjectStateHandler::GetPlayer() const {
    PlayerManager* players = PlayerManager::instance();
    eng::Object* player = players ? players->CurrentPlayer() : nullptr;
    return player ? &player->transform() : nullptr;
}

eng::Routine PlayerDistanceObjectStateHandler::Watch(eng::Ref<eng::Object> obj, float distance, bool isFar, bool state,
                                                     std::function<void()> onComplete) {
    const float squared = distance * distance;
    for (;;) {
        eng::Transform* player = GetPlayer();
        // Without a player or the object, the watch ends and the callback is not called.
        if (!player || !obj) break;
        eng::Vec3 d = player->position() - obj->transform().position();
        float squaredDistance = eng::Dot(d, d);
        // Squares are compared, which saves the root. For distance 10 and an offset of (6, 0, 8),
        // both sides are 100: that counts as near, not far.
        if (isFar ? squaredDistance > squared : squaredDistance <= squared) {
            if (onComplete) onComplete();
            // Tested again because the callback may have destroyed the object.
            if (obj) obj->SetActive(state);
            break;
        }
        co_await eng::NextFrame();
    }
    running_.erase(obj);
}
