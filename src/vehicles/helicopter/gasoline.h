#pragma once
// The helicopter's fuel: the level, shown on the package's HUD as a gauge and a number, refilled by pickups, with
// a warning that sounds when the tank is empty.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class SoundClip;
}  // namespace eng

namespace Skarn {

class Gasoline : public eng::Component {
public:
    float FuelCapacity = 100;
    float CurrentFuel = 100;
    float FuelConsumptionRate = 0.05f;                ///< Configured for a consumption that no step applies.
    eng::Ref<eng::AudioSource> audioSource_Gasoline;  ///< Its own clip is the empty warning.

    static Gasoline* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    /// Refills by that much, up to the capacity, and plays the clip in place of the warning.
    void Add_Gassoline(float amount, eng::SoundClip* clip);

private:
    void ShowLevel();

    static inline eng::Ref<Gasoline> instance_;
};

}  // namespace Skarn
