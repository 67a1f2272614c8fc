#pragma once
// Lightning over the scene's sky: a fixed pattern of flashes that brighten the whole sky, with a thunderclap a
// second after the long one. It loops for as long as its object is active (the rain carries it).

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class AudioSource;
}

class thander_effect final : public eng::Component {
public:
    eng::Ref<eng::AudioSource> thandersounds;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    /// The thunder.
    void wait();

private:
    eng::Routine Lightning();
    void SetExposure(float exposure);
};
