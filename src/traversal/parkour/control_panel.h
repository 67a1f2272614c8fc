#pragma once
// A panel of the parkour demonstration scene that Return shows and hides; whether it shows is kept in the player's
// preferences under its key, so that it comes back as it was left.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Object;
class UiText;
}  // namespace eng

namespace JN_ParkourSystem {

class ControlPanel : public eng::Component {
public:
    eng::Ref<eng::Object> image;
    eng::Ref<eng::UiText> text;
    std::string controlPanelKey = "controlPanelKey";
    int isActive = 0;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Refresh();
};

}  // namespace JN_ParkourSystem
