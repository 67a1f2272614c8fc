#pragma once
// How the car camera frames one car: it uses these while the config is enabled, which is while the car is driven.

#include "engine/scene/component.h"

class VmdCameraConfig : public eng::Component {
public:
    float distance = 6.5f;       ///< m behind the focus.
    float height = 2.2f;         ///< m above the focus, at rest behind the car.
    float lookHeight = 1.2f;     ///< m above the car's origin: the focus.
    float fieldOfView = 60;      ///< Degrees, standing still.
    float speedFieldOfView = 8;  ///< Degrees more at top speed.
    float speedDistance = 1.5f;  ///< m farther back at top speed.

    void Describe(eng::Fields& f) override;
};
