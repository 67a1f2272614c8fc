#pragma once
// The phone's dial pad. The player types a vehicle's code and calls it: after a short dialling the code is looked
// up in the catalogue and, when it matches, the vehicle is set down on the ground in front of the hero.

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class UiButton;
class UiText;
}  // namespace eng

namespace OpenWorldZorv {

class CheatCodeDatabase;
struct VehicleData;

class MobilePhoneDialer : public eng::Component {
public:
    static constexpr float kDotSeconds = 0.25f;       ///< s of game time between two dots of "Dialing...".
    static constexpr float kMissingDbSeconds = 0.5f;  ///< s the database warning stays.
    static constexpr float kResultSeconds = 0.7f;     ///< s a refusal stays before the code is cleared.
    static constexpr float kSpawnDelay = 0.25f;       ///< s from "Cheat Activated" to the vehicle.
    static constexpr float kAfterSpawnSeconds = 0.6f;
    static constexpr float kRayLift = 20;     ///< m above the place the ground ray starts.
    static constexpr float kRayLength = 100;  ///< m

    eng::Ref<CheatCodeDatabase> database;
    eng::Ref<eng::UiText> dialText;
    eng::Ref<eng::UiText> statusText;
    float dialingTime = 1.5f;  ///< s of game time.
    /// The button at index i types the digit i.
    std::vector<eng::Ref<eng::UiButton>> numberButtons;
    eng::Ref<eng::UiButton> callButton;
    eng::Ref<eng::UiButton> backspaceButton;
    eng::Ref<eng::UiButton> clearButton;
    /// A fixed place for called vehicles; unset, they come in front of the hero.
    eng::Ref<eng::Transform> spawnPoint;
    float spawnDistance = 6;         ///< m in front of the hero.
    float spawnHeightOffset = 0.3f;  ///< m above the ground.
    std::string currentCode;
    bool isDialing = false;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AddDigit(std::string digit);
    void Backspace();
    void ClearCode();
    void CallCheatCode();
    /// The vehicle's copy, or nullptr without a template.
    eng::Object* SpawnVehicle(const VehicleData& vehicle);
    eng::Vec3 GetGroundPosition(eng::Vec3 place);
    void SetButtonsInteractable(bool interactable);
    void UpdateDialText();
    void SetStatusText(std::string text);
    void ClearCodeAfterDialing();

private:
    eng::Routine Dial();
    void Toast(const std::string& message);

    std::vector<uint64_t> digitListeners_;
};

}  // namespace OpenWorldZorv
