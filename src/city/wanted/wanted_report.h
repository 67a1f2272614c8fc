#pragma once
// Tells the wanted level about the actor it sits on: its death (once for each death, however often the body is hit
// afterwards) as the kind of unit it is, or, on the hero, every hit he takes. Placed on templates in content, which
// reach the scene's wanted level through its single instance.

#include "city/wanted/wanted_level_stage.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_Core {
class Damagable;
}

namespace OpenWorldZorv {

class WantedReport : public eng::Component {
public:
    ResponseUnitType unitType = ResponseUnitType::Civilian;
    bool reportsHurt = false;  ///< The hero's: each hit postpones the scan for far units.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool reported() const { return reported_; }

private:
    void Died();
    void Hurt();
    void HealthUpdated();

    eng::Ref<QM_Core::Damagable> damagable_;
    bool reported_ = false;
};

}  // namespace OpenWorldZorv
