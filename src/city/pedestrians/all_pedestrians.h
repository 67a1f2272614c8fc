#pragma once
// The pool: every walker the city shows, made once at start from the pool asset's templates, and the list of those
// idle now. The game can take single walkers out of the system and give them back.

#include <memory>
#include <vector>

#include "city/destroyable_manager.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class Object;
class Transform;
class World;
}  // namespace eng

namespace Trov::PedestrianSystem {
class IBehaviourList;
class Pedestrian;
class PedestrianBehaviour;
class PedestrianPool;
}  // namespace Trov::PedestrianSystem

namespace Trov::PedestrianSystem::Internal {

class AllPedestrians : public UrbanSystem::Internal::IDestroyable {
public:
    AllPedestrians(eng::Transform& parent, const PedestrianPool* pool, int poolSize, uint32_t buildingLayers,
                   uint32_t obstacleLayers, uint32_t playerLayers, std::shared_ptr<IBehaviourList> behaviours);
    ~AllPedestrians() override;

    const std::vector<Pedestrian*>& GetAllPedestrians() const { return _allPedestrians; }
    int count() const { return int(_allPedestrians.size()); }
    Pedestrian* GetPedestrian(int index) const { return _allPedestrians[index]; }
    /// nullptr, with the reason in the log, for an index outside the pool.
    Pedestrian* GetPedestrianWithValidation(int index) const;
    bool IsPedestrianIndexValid(int index) const;

    void ActivatePedestrian(Pedestrian& pedestrian, eng::Vec3 position, eng::Quat rotation);
    void DisablePedestrian(int index);
    PedestrianTypes GetPedestrianType(int index) const;
    bool IsActive(int index) const;
    bool HasExternalWaypointSelectionMethod(int index) const;
    bool CanBeRemoved(int index) const;
    eng::Vec3 GetPosition(int index) const;
    eng::Vec3 GetForwardVector(int index) const;
    PedestrianBehaviour* GetCurrentBehaviour(int index) const;
    void UpdateOffset(int index, float offset);
    void SetPedestrianBehaviours(int index, std::vector<std::unique_ptr<PedestrianBehaviour>> list);
    void SetAllPedestriansBehaviours(std::shared_ptr<IBehaviourList> provider);
    void StartBehavior(int index, const std::string& name);
    void StopBehaviour(int index, const std::string& name);
    PedestrianBehaviour* GetPedestrianBehaviour(int index, const std::string& name) const;
    void TriggerColliderRemovedEvent(const std::vector<eng::Collider*>& colliders);

    const std::vector<Pedestrian*>& idlePedestrians() const { return _idlePedestrians; }
    int GetRandomIdlePedestrianIndex() const;
    Pedestrian* GetIdlePedestrian(int idleIndex) const { return _idlePedestrians[idleIndex]; }
    Pedestrian* GetIdlePedestrianWithVaidation(int idleIndex) const;
    PedestrianTypes GetIdlePedestrianType(int idleIndex) const;
    Pedestrian* GetIdlePedestrianOfType(PedestrianTypes type) const;
    void RemoveIdlePedestrian(Pedestrian* pedestrian);
    std::vector<Pedestrian*> GetExcludedPedestrianList() const;
    void ExcludePedestrianFromSystem(int index);
    void AddExcludedPedestrianToSystem(int index);

    void OnDestroy() override;

private:
    void LoadPedestrian(const std::string& prefab, bool dontInstantiate);
    bool InIdleList(const Pedestrian* pedestrian) const;
    /// Whether the entry is still there; the scene may destroy one before the pool is torn down.
    bool IsAlive(const Pedestrian* pedestrian) const;

    eng::World* world_;
    eng::Ref<eng::Object> holder_;
    uint32_t buildingLayers_, obstacleLayers_, playerLayers_;
    std::shared_ptr<IBehaviourList> behaviours_;
    std::vector<Pedestrian*> _allPedestrians;
    std::vector<eng::Ref<Pedestrian>> refs_;  ///< Watches the entries, which the scene may destroy first.
    std::vector<Pedestrian*> _idlePedestrians;
    std::vector<eng::Transform*> _allPedestrianTransforms;
    bool registered_ = false;
};

}  // namespace Trov::PedestrianSystem::Internal
