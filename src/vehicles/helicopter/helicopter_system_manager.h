#pragma once
// The helicopter package's set-up: whether it is played by touch or by keyboard and mouse, and whether the view
// starts in the cockpit or behind the craft. It configures the package's HUD and cameras when it starts.

#include <cstdint>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Skarn {

class GameCanvas;
class HelicopterController;

enum class ControllerType : int32_t { KeyboardMouse = 0, Mobile = 1 };
constexpr auto EnumNames(ControllerType) {
    return eng::NameList("KeyboardMouse", "Mobile");
}

enum class CameraType : int32_t { Interior_FPS = 0, Outdoor_TPS = 1 };
constexpr auto EnumNames(CameraType) {
    return eng::NameList("Interior_FPS", "Outdoor_TPS");
}

enum class HelicopterGameType : int32_t { Arcade = 0, Simulator = 1 };
constexpr auto EnumNames(HelicopterGameType) {
    return eng::NameList("Arcade", "Simulator");
}

class HelicopterSystemManager : public eng::Component {
public:
    ControllerType controllerType = ControllerType::KeyboardMouse;
    CameraType cameraType = CameraType::Interior_FPS;
    HelicopterGameType gameType = HelicopterGameType::Arcade;
    bool ShowCockpit = true;
    bool ShowRadar = true;
    bool MissilesAutoAim = false;
    eng::Ref<eng::Object> cameraFPS;  ///< The cockpit view.
    eng::Ref<eng::Object> cameraTPS;  ///< The view from behind.
    eng::Ref<HelicopterController> helicopterController;
    eng::Ref<GameCanvas> HelicCanvas;

    static HelicopterSystemManager* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// The view in use: the cockpit camera's transform for Interior_FPS, else the one behind.
    eng::Transform* GetCamera() const;

private:
    static inline eng::Ref<HelicopterSystemManager> instance_;
};

}  // namespace Skarn
