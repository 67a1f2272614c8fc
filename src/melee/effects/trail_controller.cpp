/*
 * Builds the trail of a moving blade, one band for each PlayTrail call. OnStart has to come first:
 * it creates the mesh, sizes the buffers and records where the blade lies, which is the edge the
 * first band starts from. PlayTrail writes at _frameCount, copies both buffers to the mesh and
 * keeps the current edge for the next call.
 */
#include "melee/effects/trail_controller.h"

#include "engine/data/fields.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<TrailController> registration("TrailController");
}

void TrailController::Describe(eng::Fields& f) {
    f("_tip", _tip);
    f("_base", _base);
    f("_meshParent", _meshParent);
    f("_trailFrameLength", _trailFrameLength, {.min = 1});
    f("play", play);
    f("trailObj", trailObj);
    f.Method("PlayTrail", &TrailController::PlayTrail);
    // Read-out.
    f("_frameCount", _frameCount);
}

void TrailController::OnStart() {
    _mesh = std::make_shared<eng::Mesh>();
    if (eng::Object* parent = _meshParent.Get())
        if (auto* renderer = parent->Get<eng::MeshRenderer>()) renderer->mesh = _mesh;
    // Three calls of 12 vertices make 36 slots. Slots not yet written hold index 0 throughout, and
    // such triangles have no area, so they draw nothing.
    const size_t size = size_t(_trailFrameLength * kVerticesPerBand);
    _vertices.assign(size, eng::Vec3(0));
    _triangles.assign(size, 0);
    if (_tip) _previousTipPosition = _tip->position();
    if (_base) _previousBasePosition = _base->position();
}

void TrailController::PlayTrail() {
    if (!_tip || !_base || !_mesh || _vertices.empty()) return;
    // With 36 slots the count runs 0, 12, 24, 36, and the fourth call starts again at 0. The size
    // is a multiple of 12, so a band never runs past the end.
    if (_frameCount >= int(_vertices.size())) _frameCount = 0;
    // The vertices are world positions.
    if (eng::Object* parent = _meshParent.Get()) parent->transform().SetPose(eng::Vec3(0), eng::Identity());
    const eng::Vec3 b = _base->position(), t = _tip->position();
    const eng::Vec3 pb = _previousBasePosition, pt = _previousTipPosition;
    // Triangles b t pt and pt b pb cover the band; each is repeated with its last two corners
    // swapped to face the other way.
    const eng::Vec3 band[kVerticesPerBand] = {b, t, pt, b, pt, t, pt, b, pb, pt, pb, b};
    for (int k = 0; k < kVerticesPerBand; ++k) {
        _vertices[size_t(_frameCount + k)] = band[k];
        _triangles[size_t(_frameCount + k)] = uint32_t(_frameCount + k);
    }
    _mesh->positions = _vertices;
    _mesh->indices = _triangles;
    _mesh->MarkChanged();
    _previousTipPosition = t;
    _previousBasePosition = b;
    _frameCount += kVerticesPerBand;
}

}  // namespace QM_CombatSystem
