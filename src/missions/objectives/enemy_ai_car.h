#pragma once
// The mark of an enemy car: its destruction, reported through one event shared by every such car, is what the
// enemy-car objective counts. The car's own wiring (its explosion) calls EnemyCarDestroy.

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace OpenWorldZorv {

class EnemyAICar final : public eng::Component {
public:
    static inline eng::Event<EnemyAICar*> OnEnemyCarDestroy;

    void Describe(eng::Fields& f) override;

    /// Reports the car destroyed and removes it.
    void EnemyCarDestroy();

private:
    bool IsDrivenByPlayer();
};

}  // namespace OpenWorldZorv
