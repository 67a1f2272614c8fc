#pragma once
// Raises scene-bound events when an object of one tag enters or leaves this trigger.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace QM_Core {

class TriggerEventInvoker : public eng::Component {
public:
    std::string objectTag = "Player";
    eng::Event<> onEnter;
    eng::Event<> onExit;

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace QM_Core
