#pragma once
// Multicast callbacks. Handlers run in subscription order; duplicates are allowed; removal by identity takes the
// most recent match. Raising walks a snapshot taken when it starts, may re-enter, and allocates nothing.
// Handlers whose receiver has been destroyed are skipped.

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/ref.h"

namespace eng {

/// What an added handler is known by, for removal.
struct HandlerKey {
    const void* receiver = nullptr;
    unsigned char method[16]{};
    uint64_t serial = 0;  ///< Non-zero for plain callables, which can only be removed by the id Add returned.

    friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
        return a.receiver == b.receiver && a.serial == b.serial && std::memcmp(a.method, b.method, 16) == 0;
    }
};

uint64_t NextHandlerSerial();

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;  // Handlers point into their owners; copies carry bindings only.
    Event& operator=(const Event&) = delete;

    /// Calls receiver->method(args...) while the receiver lives.
    template <class R, class M>
    void Add(R* receiver, void (M::*method)(Args...)) {
        static_assert(std::is_base_of_v<M, R>);
        Entry e;
        e.key = KeyOf(receiver, method);
        e.life = LifeOf(receiver);
        e.handler = [receiver, method](Args... args) { (receiver->*method)(args...); };
        Append(std::move(e));
    }

    /// A plain callable; keep the returned id to remove it. With an owner, it is skipped once the owner is gone.
    uint64_t Add(Handler handler, const Referable* owner = nullptr) {
        Entry e;
        e.key.serial = NextHandlerSerial();
        if (owner) e.life = owner->Life();
        e.handler = std::move(handler);
        uint64_t id = e.key.serial;
        Append(std::move(e));
        return id;
    }

    template <class R, class M>
    bool Remove(R* receiver, void (M::*method)(Args...)) {
        return RemoveKey(KeyOf(receiver, method));
    }

    bool Remove(uint64_t id) {
        HandlerKey key;
        key.serial = id;
        return RemoveKey(key);
    }

    /// Removes every handler of this receiver.
    void RemoveAll(const void* receiver) {
        for (auto& e : entries_)
            if (e->key.receiver == receiver) Kill(*e);
        Compact();
    }

    void Clear() {
        for (auto& e : entries_)
            Kill(*e);
        Compact();
    }

    void Raise(Args... args) {
        const size_t count = entries_.size();
        const uint64_t snapshot = generation_;
        ++raising_;
        for (const auto& binding : bindings)
            Invoke(binding);
        for (size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];  // Stays put while handlers add more.
            if (e.removedAt <= snapshot) continue;
            if (e.life && !e.life->alive) continue;
            if (e.handler) e.handler(args...);
        }
        --raising_;
        Compact();
    }

    /// Handlers not removed, plus bindings.
    size_t Count() const {
        size_t n = bindings.size();
        for (const auto& e : entries_)
            if (e->removedAt == kLive && (!e->life || e->life->alive)) ++n;
        return n;
    }

    /// Calls set in content; copied with their owner, references remapped.
    std::vector<EventBinding> bindings;

private:
    static constexpr uint64_t kLive = std::numeric_limits<uint64_t>::max();

    struct Entry {
        HandlerKey key;
        std::shared_ptr<LifeToken> life;
        Handler handler;
        uint64_t removedAt = kLive;  ///< Generation at removal; raises that started before still call it.
    };

    template <class R, class M>
    static HandlerKey KeyOf(R* receiver, void (M::*method)(Args...)) {
        static_assert(sizeof(method) <= 16);
        HandlerKey key;
        key.receiver = receiver;
        std::memcpy(key.method, &method, sizeof(method));
        return key;
    }

    template <class R>
    static std::shared_ptr<LifeToken> LifeOf(R* receiver) {
        if constexpr (std::is_base_of_v<Referable, R>) {
            return receiver->Life();
        } else if constexpr (std::is_polymorphic_v<R>) {
            auto* referable = dynamic_cast<const Referable*>(receiver);
            return referable ? referable->Life() : nullptr;
        } else {
            return nullptr;
        }
    }

    void Append(Entry e) { entries_.push_back(std::make_unique<Entry>(std::move(e))); }

    bool RemoveKey(const HandlerKey& key) {
        for (size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i]->removedAt == kLive && entries_[i]->key == key) {
                Kill(*entries_[i]);
                Compact();
                return true;
            }
        }
        return false;
    }

    void Kill(Entry& e) {
        if (e.removedAt == kLive) e.removedAt = ++generation_;
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
            return e->removedAt != kLive || (e->life && !e->life->alive);
        });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t generation_ = 0;
    int raising_ = 0;
};

}  // namespace eng
