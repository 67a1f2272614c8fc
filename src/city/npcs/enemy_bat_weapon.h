#pragma once
// Bat-wielding enemies carry one of several bat models, chosen at random when they start.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class EnemyBatWeapon final : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> Bats;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace OpenWorldZorv
