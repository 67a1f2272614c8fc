#pragma once
// The lost cat's errand starts with its owner: selecting the point places one of the customers at its spawn
// point; deselecting sends them away.

#include "engine/scene/ref.h"
#include "missions/points/base_mission_point.h"

namespace OpenWorldZorv {

class CatMissionCustomer;
class FindCatMissionDataConfig;

class FindCatMissionPoint final : public BaseMissionPoint {
public:
    eng::Ref<eng::Transform> CharacterSpawnPoint;
    FindCatMissionDataConfig* dataConfig = nullptr;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    CatMissionCustomer* currentCustomer() const { return currentCustomer_.Get(); }

protected:
    void OnSelected() override;
    void OnDeSelected() override;
    void OnStarted() override;

private:
    eng::Ref<CatMissionCustomer> currentCustomer_;
};

}  // namespace OpenWorldZorv
