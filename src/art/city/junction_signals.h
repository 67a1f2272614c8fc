#pragma once
// The traffic lights of one junction: north-south green first, then amber, then east-west green and amber, by
// game time. The lanes' stop points and the crossings follow the same cycle (see Junction in city_layout.h).

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace art {

class JunctionSignals : public eng::Component {
public:
    enum class Light { Red, Amber, Green };

    float cycleSeconds = 24;  ///< s; both halves.
    float amberSeconds = 3;   ///< s; at the end of each half.
    float offsetSeconds = 0;  ///< s; where in the cycle the junction starts.
    /// Three lamps a light, red, amber, green, for the lights that face each pair of arms.
    std::vector<eng::Ref<eng::MeshRenderer>> northSouth;
    std::vector<eng::Ref<eng::MeshRenderer>> eastWest;
    bool northSouthGreen = false;  ///< What the lamps show now: green for the north-south arms (read-out).

    void Describe(eng::Fields& f) override;
    void OnUpdate() override;

    /// What the north-south arms see at `seconds` into the cycle; east-west sees the other half.
    Light NorthSouthAt(float seconds) const;
    Light EastWestAt(float seconds) const;

private:
    void Show(std::vector<eng::Ref<eng::MeshRenderer>>& lamps, Light light);

    int shown_ = -1;
};

}  // namespace art
