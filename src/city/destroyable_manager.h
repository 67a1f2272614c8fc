#pragma once
// The city's joint tear-down: the parts of the pedestrian and traffic systems that hold on to the scene register
// here, and whichever system's manager goes first tears them all down.

#include <cstddef>
#include <vector>

namespace Trov::UrbanSystem::Internal {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void Assign() {}
    virtual void OnDestroy() = 0;
};

class DestroyableManager {
public:
    static DestroyableManager& Instance();

    void Register(IDestroyable* item);
    void Unregister(IDestroyable* item);
    /// Tears down every registered item in registration order, then forgets them all.
    void DestroyAll();
    size_t count() const { return _destroyables.size(); }

private:
    std::vector<IDestroyable*> _destroyables;
};

}  // namespace Trov::UrbanSystem::Internal
