#pragma once
// A place in the city that tells whoever listens when the hero walks into it on foot.

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace eng {
class Collider;
}

namespace OpenWorldZorv {

class OpenWorldPoint final : public eng::Component {
public:
    eng::Event<> OnPlayerTrigger;

    void Describe(eng::Fields& f) override;
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace OpenWorldZorv
