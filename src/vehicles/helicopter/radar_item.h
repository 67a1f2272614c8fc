#pragma once
// Marks a thing for the helicopter's radar: it joins the radar of the scene before its first frame.

#include "engine/scene/component.h"
#include "vehicles/helicopter/radar_system.h"

namespace Skarn {

class RadarItem : public eng::Component {
public:
    RadarTargetType TargetType = RadarTargetType::Rock;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
};

}  // namespace Skarn
