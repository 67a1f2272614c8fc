#pragma once
// The record every waypoint of the city's networks starts from: its links both ways and where it is.

#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Trov::UrbanSystem::Internal {

struct Waypoint {
    std::vector<int> _neighbors;  ///< Where one may go from here.
    std::vector<int> _prev;       ///< What links here.
    eng::Vec3 _position{0};
    std::string _name;
    int _listIndex = 0;
    bool _temporaryDisabled = false;
};

}  // namespace Trov::UrbanSystem::Internal
