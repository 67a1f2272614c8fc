#pragma once
// A debugging aid: holds the fighter on the same object, for tools that show its action and flags; it does nothing in
// play.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_CombatSystem {

class FighterStateDisplayer : public eng::Component {
public:
    eng::Ref<QM_CombatCore::FighterCore> fighter;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace QM_CombatSystem
