#pragma once
// Edge detection on named axes: whether an axis has just left its centre. The state moves on with each call, not
// each frame, so each name should be asked once a frame.

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_ThirdPerson {

class JoystickHelper : public eng::Component {
public:
    /// The last one created; empty once it is destroyed.
    static inline eng::Ref<JoystickHelper> i;

    std::map<std::string, bool, std::less<>> axisStates;  ///< Whether each axis was active at its last call.

    void OnCreate() override { i.Reset(this); }
    /// True only when the axis is beyond 0.1 of its centre now and was not at the last call for that name.
    bool GetAxisDown(std::string_view axisName);
};

}  // namespace QM_ThirdPerson
