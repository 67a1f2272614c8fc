#pragma once
// A billboard parallel to the view: it looks the way the camera looks, not toward the camera.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_ThirdPerson {

class LookAtCamera : public eng::Component {
public:
    eng::Ref<eng::Transform> cam;  ///< The main camera's, found before the first frame.

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace QM_ThirdPerson
