/*
 * Makes the walkers once, in the constructor, and from then on moves them between shown and idle.
 * A walker's place in _allPedestrians is its index for good: a destroyed one keeps its slot, and
 * refs_, filled in step, tells whether the slot is still live. The per-walker calls defined here
 * check the index first and do nothing or return a neutral value when it fails. _idlePedestrians
 * is a second list with its own, shifting indices. ActivatePedestrian does not take a walker off
 * it; RemoveIdlePedestrian does, and DisablePedestrian puts it back.
 */
#include "city/pedestrians/all_pedestrians.h"

#include <algorithm>

#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_pool.h"
#include "city/pedestrians/pedestrian_system_options.h"
#include "engine/data/content_library.h"
#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

AllPedestrians::AllPedestrians(eng::Transform& parent, const PedestrianPool* pool, int poolSize,
                               uint32_t buildingLayers, uint32_t obstacleLayers, uint32_t playerLayers,
                               std::shared_ptr<IBehaviourList> behaviours)
    : world_(&parent.world()),
      buildingLayers_(buildingLayers),
      obstacleLayers_(obstacleLayers),
      playerLayers_(playerLayers),
      behaviours_(std::move(behaviours)) {
    // A negative size is raised to zero first, because cast to size_t it would ask for an enormous
    // reservation.
    _allPedestrianTransforms.reserve(size_t(std::max(0, poolSize)));
    eng::Object& holder = world_->CreateObject(PedestrianSystemConstants::PedestrianHolderName, &parent.object());
    holder.transform().SetPosition(parent.position());
    holder_.Reset(&holder);

    const std::vector<PedestrianType> none;
    const std::vector<PedestrianType>& types = pool ? pool->_pedestrians : none;
    int k = int(types.size());
    // One copy of each template comes first, so that even a tiny share is represented when the
    // pool is large enough. A pool smaller than the template list takes just the first poolSize
    // templates.
    int first = std::min(k, poolSize);
    for (int i = 0; i < first; ++i)
        LoadPedestrian(types[i]._pedestrianPrefab, types[i]._dontInstantiate);

    // The rest by share: targets evenly spaced over the sum of the shares, each taken by the template whose
    // running sum it falls under.
    int rest = poolSize - first;
    // Example: shares 1 and 3 with poolSize 6 leave rest at 4 after one copy of each. The running
    // sums are 1 and 4 and the targets 1, 2, 3 and 4, so the first template gets one more copy and
    // the second three, making 2 and 4 in all.
    if (k > 0 && rest > 0) {
        std::vector<float> sums(static_cast<size_t>(k), 0.0f);
        float total = 0;
        for (int j = 0; j < k; ++j)
            sums[j] = total += float(types[j]._percent);
        // j is kept between targets, since they rise steadily and the search never has to go back.
        int j = 0;
        for (int s = 1; s <= rest; ++s) {
            float target = sums[k - 1] / float(rest) * float(s);
            // The bound on j keeps the last target inside the array should rounding lift it just
            // above the final sum. If all shares are zero, every target is zero and the first
            // template takes the whole rest.
            while (target > sums[j] && j < k - 1)
                ++j;
            LoadPedestrian(types[j]._pedestrianPrefab, types[j]._dontInstantiate);
        }
    }
    if (_allPedestrians.empty())
        eng::log::Error("The pedestrian pool is empty: add at least one valid pedestrian template to the pool");
    UrbanSystem::Internal::DestroyableManager::Instance().Register(this);
    registered_ = true;
}

AllPedestrians::~AllPedestrians() {
    if (registered_) UrbanSystem::Internal::DestroyableManager::Instance().Unregister(this);
}

// A template that cannot be loaded adds nothing, so the pool can end up smaller than poolSize, but
// the indices stay without gaps because each is taken from the current size.
void AllPedestrians::LoadPedestrian(const std::string& prefab, bool dontInstantiate) {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(*world_);
    if (prefab.empty() || !content) return;
    eng::Object* copy = content->Instantiate(prefab, eng::Vec3(0), eng::Identity(), holder_.Get());
    if (!copy) return;
    auto* pedestrian = copy->Get<Pedestrian>();
    if (!pedestrian) {
        eng::log::Error("{} has no Pedestrian and cannot walk the city", prefab);
        // The copy is already in the scene under the holder, so it has to be destroyed rather than
        // just dropped.
        world_->Destroy(*copy);
        return;
    }
    int index = int(_allPedestrians.size());
    // GetBehaviours is called anew for each walker, because the behaviours are held by unique_ptr
    // and cannot be shared. Without a provider the walker starts with an empty list.
    pedestrian->Initialize(
        buildingLayers_, obstacleLayers_, playerLayers_, index, dontInstantiate,
        behaviours_ ? behaviours_->GetBehaviours() : std::vector<std::unique_ptr<PedestrianBehaviour>>());
    // These three lists grow together, so one index fits them all. DisablePedestrian must come
    // after them: it validates the index against the pool's size and refs_, and would reject a
    // walker not yet entered.
    _allPedestrians.push_back(pedestrian);
    refs_.emplace_back(pedestrian);
    _allPedestrianTransforms.push_back(&copy->transform());
    DisablePedestrian(index);
}

bool AllPedestrians::IsPedestrianIndexValid(int index) const {
    if (index < 0 || index >= count()) {
        eng::log::Error("PedestrianIndex {} is not valid. Must be in the interval [0,{}]", index, count() - 1);
        return false;
    }
    // The slot of a destroyed walker stays, so the later indices do not move; the raw pointer in
    // it must not be used, and the empty reference reveals that.
    if (!refs_[index]) {
        eng::log::Error("Pedestrian at position {} is null", index);
        return false;
    }
    return true;
}

Pedestrian* AllPedestrians::GetPedestrianWithValidation(int index) const {
    return IsPedestrianIndexValid(index) ? _allPedestrians[index] : nullptr;
}

void AllPedestrians::ActivatePedestrian(Pedestrian& pedestrian, eng::Vec3 position, eng::Quat rotation) {
    pedestrian.ActivatePedestrian(position, rotation);
}

// Compares addresses only and never follows the pointer, so it can be asked about a walker that
// has been destroyed. A pointer from outside the pool gives false.
bool AllPedestrians::IsAlive(const Pedestrian* pedestrian) const {
    auto it = std::find(_allPedestrians.begin(), _allPedestrians.end(), pedestrian);
    return it != _allPedestrians.end() && refs_[size_t(it - _allPedestrians.begin())];
}

bool AllPedestrians::InIdleList(const Pedestrian* pedestrian) const {
    return std::find(_idlePedestrians.begin(), _idlePedestrians.end(), pedestrian) != _idlePedestrians.end();
}

void AllPedestrians::DisablePedestrian(int index) {
    Pedestrian* p = GetPedestrianWithValidation(index);
    if (!p) return;
    // A civilian put back while still shown is idle already; listing it twice would hand it out twice.
    if (!p->Excluded && !InIdleList(p)) _idlePedestrians.push_back(p);
    // Runs even when the walker was already listed or is excluded; exclusion keeps it off the idle
    // list, not from being hidden.
    p->DeactivatePedestrian();
}

// Normal is also the answer for a bad index, so a caller who must tell the two apart checks the
// index first.
PedestrianTypes AllPedestrians::GetPedestrianType(int index) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    return p ? p->_type : PedestrianTypes::Normal;
}

bool AllPedestrians::IsActive(int index) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    return p && p->IsActive;
}

bool AllPedestrians::HasExternalWaypointSelectionMethod(int index) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    return p && p->HasExternalWaypointSelectionMethod;
}

bool AllPedestrians::CanBeRemoved(int index) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    return p && p->CanBeRemoved();
}

eng::Vec3 AllPedestrians::GetPosition(int index) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    if (!p) return eng::Vec3(0);
    // While the ragdoll is active the position is taken from it instead of the walker's own
    // transform. A bad index gives the origin.
    return p->RagDollIsActive ? p->GetRagDollPosition() : p->transform().position();
}

eng::Vec3 AllPedestrians::GetForwardVector(int index) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    return p ? p->transform().forward() : eng::Vec3(0);
}

PedestrianBehaviour* AllPedestrians::GetCurrentBehaviour(int index) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    return p ? p->CurrentBehaviour : nullptr;
}

void AllPedestrians::UpdateOffset(int index, float offset) {
    if (Pedestrian* p = GetPedestrianWithValidation(index)) p->Offset = offset;
}

void AllPedestrians::SetPedestrianBehaviours(int index, std::vector<std::unique_ptr<PedestrianBehaviour>> list) {
    if (Pedestrian* p = GetPedestrianWithValidation(index)) p->SetPedestrianBehaviours(std::move(list));
}

// Each living walker receives its own set from a separate GetBehaviours call. The provider is not
// kept, and a null one leaves the present behaviours in place.
void AllPedestrians::SetAllPedestriansBehaviours(std::shared_ptr<IBehaviourList> provider) {
    if (!provider) {
        eng::log::Error("PedestrianBehaviours not implemented");
        return;
    }
    for (size_t i = 0; i < _allPedestrians.size(); ++i)
        if (refs_[i]) _allPedestrians[i]->SetPedestrianBehaviours(provider->GetBehaviours());
}

void AllPedestrians::StartBehavior(int index, const std::string& name) {
    if (Pedestrian* p = GetPedestrianWithValidation(index)) p->StartBehavior(name);
}

void AllPedestrians::StopBehaviour(int index, const std::string& name) {
    if (Pedestrian* p = GetPedestrianWithValidation(index)) p->StopBehaviour(name);
}

PedestrianBehaviour* AllPedestrians::GetPedestrianBehaviour(int index, const std::string& name) const {
    Pedestrian* p = GetPedestrianWithValidation(index);
    return p ? p->GetBehaviour(name) : nullptr;
}

// Reaches every walker not destroyed, idle and excluded ones included.
void AllPedestrians::TriggerColliderRemovedEvent(const std::vector<eng::Collider*>& colliders) {
    for (size_t i = 0; i < _allPedestrians.size(); ++i)
        if (refs_[i]) _allPedestrians[i]->ColliderRemoved(colliders);
}

// The result is a place in the idle list, not a pool index, and holds only until that list
// changes, since erasing an entry shifts those behind it.
int AllPedestrians::GetRandomIdlePedestrianIndex() const {
    if (_idlePedestrians.empty()) return PedestrianSystemConstants::INVALID_PEDESTRIAN_INDEX;
    return world_->random("walkers").Range(0, int(_idlePedestrians.size()));
}

Pedestrian* AllPedestrians::GetIdlePedestrianWithVaidation(int idleIndex) const {
    if (idleIndex < 0 || idleIndex >= int(_idlePedestrians.size())) {
        eng::log::Error("IdlePedestrianIndex {} is not valid. Must be in the interval [0,{}]", idleIndex,
                        int(_idlePedestrians.size()) - 1);
        return nullptr;
    }
    // The idle list holds plain pointers and is not cleaned when the scene destroys a walker, so
    // the entry is checked through refs_ before it is handed out.
    if (!IsAlive(_idlePedestrians[idleIndex])) {
        eng::log::Error("Idle pedestrian at position {} is null", idleIndex);
        return nullptr;
    }
    return _idlePedestrians[idleIndex];
}

PedestrianTypes AllPedestrians::GetIdlePedestrianType(int idleIndex) const {
    Pedestrian* p = GetIdlePedestrianWithVaidation(idleIndex);
    return p ? p->_type : PedestrianTypes::Normal;
}

// Gathers the living idle walkers of the type first and draws among them, so one draw is enough
// however rare the type is. The chosen walker stays on the idle list until RemoveIdlePedestrian is
// called.
Pedestrian* AllPedestrians::GetIdlePedestrianOfType(PedestrianTypes type) const {
    std::vector<Pedestrian*> matching;
    for (Pedestrian* p : _idlePedestrians)
        if (IsAlive(p) && p->_type == type) matching.push_back(p);
    if (matching.empty()) return nullptr;
    return matching[size_t(world_->random("walkers").Range(0, int(matching.size())))];
}

void AllPedestrians::RemoveIdlePedestrian(Pedestrian* pedestrian) {
    auto it = std::find(_idlePedestrians.begin(), _idlePedestrians.end(), pedestrian);
    // Erasing one entry is enough, because both places that add to the list look for the walker
    // first. One that is not listed is ignored.
    if (it != _idlePedestrians.end()) _idlePedestrians.erase(it);
}

std::vector<Pedestrian*> AllPedestrians::GetExcludedPedestrianList() const {
    std::vector<Pedestrian*> out;
    for (size_t i = 0; i < _allPedestrians.size(); ++i)
        if (refs_[i] && _allPedestrians[i]->Excluded) out.push_back(_allPedestrians[i]);
    return out;
}

// A walker being shown stays shown; the flag only stops DisablePedestrian from listing it as idle
// later.
void AllPedestrians::ExcludePedestrianFromSystem(int index) {
    Pedestrian* p = GetPedestrianWithValidation(index);
    if (!p) return;
    p->Excluded = true;
    RemoveIdlePedestrian(p);
}

void AllPedestrians::AddExcludedPedestrianToSystem(int index) {
    Pedestrian* p = GetPedestrianWithValidation(index);
    if (!p) return;
    p->Excluded = false;
    // A walker still active in the scene is not listed at once. With the flag cleared, the next
    // DisablePedestrian call does it.
    if (!InIdleList(p) && !p->object().activeSelf()) _idlePedestrians.push_back(p);
}

void AllPedestrians::OnDestroy() {
    _allPedestrianTransforms.clear();
    // Clearing the flag makes the destructor skip Unregister, so the manager is not called again
    // after this.
    registered_ = false;
}

}  // namespace Trov::PedestrianSystem::Internal
