#pragma once
// The scene's settings for characters: which layers are ground. One a gameplay scene.

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiModule;
}

namespace QM_Core {

class QMSettings : public eng::Component {
public:
    /// The one in play; empty once it is destroyed.
    static inline eng::Ref<QMSettings> i;

    uint32_t groundLayer = 1u << 0;        ///< Layer mask; "Ledge" and "Hotspot" join it at creation.
    eng::UiModule* eventSystem = nullptr;  ///< The world's UI, found at creation.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    uint32_t GroundLayer() const { return groundLayer; }
    bool LayerExists(std::string_view layerName) const;

private:
    void AddLayer(std::string_view layerName);
};

}  // namespace QM_Core
