#pragma once
// What start-up asks of the advertising facade: start the ad networks. The facade registers itself here as the
// single instance while it lives; callers that find none skip the step.

namespace services {

class AdMediation {
public:
    virtual ~AdMediation();
    /// Starts the second network, then the primary one, then applies the debug-console switch.
    virtual void InitializeMediations() = 0;

    /// The registered facade, or nullptr.
    static AdMediation* Instance() { return instance_; }

protected:
    /// Call when the facade is created; it is taken back when it is destroyed.
    void RegisterInstance() { instance_ = this; }

private:
    static inline AdMediation* instance_ = nullptr;
};

inline AdMediation::~AdMediation() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace services
