#pragma once
// Receives the first power-up clip's particle event, and only notes it in the log.

#include "engine/scene/component.h"

class PowerUpsEventListener : public eng::Component {
public:
    void Describe(eng::Fields& f) override;
    void PowerUps_1_SpawnParticle(eng::Object* object);
};
