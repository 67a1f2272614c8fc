#pragma once
// Weak references to scene objects, components and assets.
// A Ref reads as empty once its target is destroyed, yet two Refs to different targets stay distinct as keys.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace eng {

/// Shared by a target and every Ref to it; outlives the target.
struct LifeToken {
    uint64_t id = 0;  ///< Creation order, unique in the process; what keys and sorts use, never an address.
    bool alive = true;
};

/// Anything a Ref can point at.
class Referable {
public:
    Referable();
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable();

    uint64_t InstanceId() const { return life_->id; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    /// Makes every Ref to this read as empty. Called by the owner just before it frees the target.
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.Token()), target_(other.Raw()) {}

    /// The target, or nullptr once it is destroyed or when never set.
    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when this was set to something, destroyed or not.
    bool WasSet() const { return token_ != nullptr; }
    uint64_t Id() const { return token_ ? token_->id : 0; }

    void Reset(T* target = nullptr) {
        target_ = target;
        if (!target) {
            token_.reset();
        } else if constexpr (std::is_base_of_v<Referable, T>) {
            token_ = static_cast<const Referable*>(target)->Life();
        } else {
            auto* referable = dynamic_cast<const Referable*>(target);
            token_ = referable ? referable->Life() : nullptr;
            if (!token_) target_ = nullptr;
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.token_ == b.token_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator<(const Ref& a, const Ref& b) { return a.Id() < b.Id(); }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    T* Raw() const { return target_; }

private:
    std::shared_ptr<LifeToken> token_;
    T* target_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    size_t operator()(const eng::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.Id()); }
};
