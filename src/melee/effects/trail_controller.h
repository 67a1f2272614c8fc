#pragma once
// A blade's swept trail as a mesh: each call adds the band between where the blade lay at the last call and where
// it lies now, both faces, into a ring of a few calls that wraps round and overwrites the oldest band. Called
// from bindings in scene data; nothing in the game's code calls it.

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
struct Mesh;
class Object;
class Transform;
}  // namespace eng

namespace QM_CombatSystem {

class TrailController : public eng::Component {
public:
    /// Vertices (and indices) one call writes: two triangles each way.
    static constexpr int kVerticesPerBand = 12;

    eng::Ref<eng::Transform> _tip, _base;
    eng::Ref<eng::Object> _meshParent;  ///< Carries the mesh renderer the trail is drawn by.
    int _trailFrameLength = 3;          ///< Calls kept before the ring wraps.
    bool play = false, _play = false;   ///< Not read.
    eng::Ref<eng::Object> trailObj;     ///< Not read.

    std::shared_ptr<eng::Mesh> _mesh;
    std::vector<eng::Vec3> _vertices;
    std::vector<uint32_t> _triangles;
    int _frameCount = 0;
    eng::Vec3 _previousTipPosition{0}, _previousBasePosition{0};

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void PlayTrail();
};

}  // namespace QM_CombatSystem
