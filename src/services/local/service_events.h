#pragma once
// Answers of the outside services reach the game here: queued from a request (or a worker's result) and handed
// out on the main thread at the start of a later frame, time scale 0 included. Never inside the request itself,
// so that a caller may go on setting up after asking.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/module.h"
#include "engine/scene/ref.h"

namespace eng {
class World;
}

namespace services::local {

class ServiceEvents final : public eng::Module {
public:
    std::string_view ModuleName() const override { return "ServiceEvents"; }
    void BeginFrame(eng::World& world) override;

    /// Delivers `call` at the start of the next frame; skipped if `owner` is gone by then.
    void Post(std::function<void()> call, const eng::Referable* owner = nullptr);
    /// Calls `call` at the start of the first frame in which `ready` (asked once a frame) says true.
    void WhenReady(std::function<bool()> ready, std::function<void()> call, const eng::Referable* owner = nullptr);
    size_t pending() const { return queue_.size() + waiting_.size(); }

    /// An answer still on its way at the start of a frame is waited for there rather than asked about again next
    /// frame, so that it arrives in the same frame on every run: for a game on a fixed clock. Each answer waited
    /// for ends of itself (a request has its time-out, a worker its job).
    bool waitForAnswers = false;

    /// The world's queue, added on first use.
    static ServiceEvents& Of(eng::World& world);

private:
    struct Item {
        std::function<void()> call;
        std::shared_ptr<eng::LifeToken> owner;
    };
    struct Waiting {
        std::function<bool()> ready;
        Item item;
    };
    std::vector<Item> queue_;
    std::vector<Waiting> waiting_;
};

}  // namespace services::local
