#pragma once
// A place in the world the player can use: a dropped weapon, an item showcase, a notice. It floats a prompt above
// itself, which the player's hotspot detector shows while this is the nearest hotspot.

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
class Transform;
class WorldText;
}  // namespace eng

namespace QM_Core {

class HotspotDetector;

class Hotspot : public eng::Component {
public:
    static constexpr const char* kDefaultPromptPath = "UI/Interact UI";
    static constexpr const char* kPromptName = "QM_InteractUI";

    bool disableAfterInteraction = true;  ///< The hotspot's object is deactivated after an interaction.
    std::string interactUIPrefab;         ///< Template of the prompt; the shared one when empty.
    float interactUIOffset = 1;           ///< m above the hotspot, along world up.
    eng::Ref<eng::Object> interactUI;
    eng::Ref<eng::WorldText> interactText;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override { OnEnabling(); }
    void OnLateUpdate() override;

    /// Shows or hides the prompt; kinds of hotspot also write its text.
    virtual void ShowIndicator(bool state);
    /// What using the hotspot does.
    virtual void Interact(HotspotDetector& detector);
    /// Sets the local scale so that the world scale becomes desiredGlobalScale.
    void SetGlobalScale(eng::Transform& target, eng::Vec3 desiredGlobalScale);

protected:
    virtual void OnEnabling();
    void SetPromptText(std::string text);
};

}  // namespace QM_Core
