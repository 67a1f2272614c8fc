/*
 * Holds back the answers of outside services and runs them at the start of a later frame, posted
 * calls first, then those whose predicate has come true.
 */
#include "services/local/service_events.h"

#include <chrono>
#include <thread>

#include "engine/scene/world.h"

namespace services::local {

void ServiceEvents::BeginFrame(eng::World&) {
    // What a delivered answer posts waits for the frame after.
    std::vector<Item> due;
    due.swap(queue_);
    for (size_t i = 0; i < waiting_.size();) {
        if (waitForAnswers)
            while (!waiting_[i].ready())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (waiting_[i].ready()) {
            due.push_back(std::move(waiting_[i].item));
            // The index stays put after an erase because the next entry moves into the gap: with
            // A, B, C and B ready, i stays 1 and meets C.
            waiting_.erase(waiting_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // Runs after the walk over waiting_, so a call that registers a new wait cannot upset that
    // loop.
    for (Item& item : due)
        if (!item.owner || item.owner->alive) item.call();
}

void ServiceEvents::Post(std::function<void()> call, const eng::Referable* owner) {
    queue_.push_back({std::move(call), owner ? owner->Life() : nullptr});
}

void ServiceEvents::WhenReady(std::function<bool()> ready, std::function<void()> call, const eng::Referable* owner) {
    waiting_.push_back({std::move(ready), {std::move(call), owner ? owner->Life() : nullptr}});
}

ServiceEvents& ServiceEvents::Of(eng::World& world) {
    if (auto* events = world.module<ServiceEvents>()) return *events;
    return world.AddModule(std::make_unique<ServiceEvents>());
}

}  // namespace services::local
