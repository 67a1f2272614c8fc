/*
 * Passes an actor's damage events on to the wanted level. OnEnable picks one of two roles by
 * reportsHurt: forwarding hits, or reporting the death. In the second role reported_ holds back
 * repeated death events until HealthUpdated sees the actor alive again.
 */
#include "city/wanted/wanted_report.h"

#include "city/wanted/wanted_system_controller_zorv.h"
#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<WantedReport> registration("WantedReport");
}

void WantedReport::Describe(eng::Fields& f) {
    f("unitType", unitType);
    f("reportsHurt", reportsHurt);
}

void WantedReport::OnEnable() {
    reported_ = false;
    damagable_.Reset(Get<QM_Core::Damagable>());
    QM_Core::Damagable* d = damagable_.Get();
    if (!d) return;
    if (reportsHurt) {
        d->OnHit.Add(this, &WantedReport::Hurt);
        // An actor that reports hits never reports its own death.
        return;
    }
    d->OnDead.Add(this, &WantedReport::Died);
    d->OnHealthUpdated.Add(this, &WantedReport::HealthUpdated);
}

// Clears all three events whichever role was taken, so a change of reportsHurt while enabled
// leaves no handler behind.
void WantedReport::OnDisable() {
    if (QM_Core::Damagable* d = damagable_.Get()) {
        d->OnHit.RemoveAll(this);
        d->OnDead.RemoveAll(this);
        d->OnHealthUpdated.RemoveAll(this);
    }
}

void WantedReport::Died() {
    if (reported_) return;
    // Set before the controller is looked up, so a death with no wanted level present is used up
    // too.
    reported_ = true;
    WantedSystemControllerZorv* wanted = WantedSystemControllerZorv::Instance();
    if (!wanted) return;
    if (unitType == ResponseUnitType::Civilian)
        wanted->OnCivilianKilled();
    else
        wanted->OnAgentEliminated(unitType, &object());
}

void WantedReport::Hurt() {
    if (WantedSystemControllerZorv* wanted = WantedSystemControllerZorv::Instance()) wanted->OnPlayerHurt();
}

void WantedReport::HealthUpdated() {
    // Healed again (a civilian brought back): its next death counts.
    if (QM_Core::Damagable* d = damagable_.Get(); d && !d->IsDead()) reported_ = false;
}

}  // namespace OpenWorldZorv
