#pragma once
// A testing aid: key T takes 5 health from the object's Damagable.

#include "engine/scene/component.h"

namespace QM_Core {

class Damagable;

class DamageTester : public eng::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    eng::Ref<Damagable> damagable_;
};

}  // namespace QM_Core
