#pragma once
// An aim marker in the world (where the swing or grappling hook would catch) that faces the screen and keeps the
// same size on it at any distance.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Billboard;
class Camera;
class MeshRenderer;
}  // namespace eng

namespace QM_ThirdPerson {

class Crosshair : public eng::Component {
public:
    float size = 1;  ///< The marker's height in the world at 5 m from the camera, m.
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::Billboard> spriteRenderer;
    eng::Ref<eng::MeshRenderer> meshRenderer;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    /// The mesh's own height; 1 without a mesh or for a flat one.
    float GetMeshBoundsSize() const;

private:
    /// The marker's own height, before scaling.
    float OwnHeight() const;
};

}  // namespace QM_ThirdPerson
