/*
 * Lays tyre marks as a ribbon of quads in one mesh of fixed size. The caller passes each returned
 * index back as lastIndex to continue its strip, or -1 to start one, so several strips can share
 * the mesh. Sections fill a ring, the oldest being overwritten, and section i owns four vertices
 * and six indices at fixed places. AddSkidMark changes the mesh data at once, while OnLateUpdate
 * announces it to the renderer.
 */
#include "vehicles/bike/skidmark_controller.h"

#include "engine/data/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<SkidmarkController> registration("SkidmarkController");

eng::Color ToColor(SkidmarkController::Colour32 c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

}  // namespace

void SkidmarkController::Describe(eng::Fields& f) {
    f("SkidmarkMaterial", SkidmarkMaterial);
    f("SkidmarkWidth", SkidmarkWidth, {.unit = "m", .min = 0});
    // Used unchecked as an index into the sections, hence the range.
    f("markIndex", markIndex, {.min = 0, .max = kMaxMarks - 1});
}

void SkidmarkController::OnCreate() {
    // The ribbon is built in world coordinates.
    eng::Transform& t = transform();
    if (t.position() != eng::Vec3(0) || t.rotation() != eng::Identity()) t.SetPose(eng::Vec3(0), eng::Identity());
}

void SkidmarkController::OnStart() {
    Build();
}

// Runs once, from OnStart or from the first mark if that comes sooner.
void SkidmarkController::Build() {
    if (marksMesh_) return;
    skidmarks_.assign(kMaxMarks, SkidMarkSection{});
    marksMesh_ = std::make_shared<eng::Mesh>();
    eng::Mesh& m = *marksMesh_;
    m.positions.assign(kMaxMarks * 4, eng::Vec3(0));
    m.normals.assign(kMaxMarks * 4, eng::kUp);
    m.colors.assign(kMaxMarks * 4, eng::Color{0, 0, 0, 0});
    m.uvs.assign(kMaxMarks * 4, eng::Vec2(0));
    // Indices of zero make triangles without area, so unused slots draw nothing.
    m.indices.assign(kMaxMarks * 6, 0);
    eng::MeshRenderer* renderer = object().Get<eng::MeshRenderer>();
    if (!renderer) renderer = &object().Add<eng::MeshRenderer>();
    renderer->castShadows = false;
    // The renderer shares this mesh, so later writes to marksMesh_ reach it without being assigned
    // again.
    renderer->mesh = marksMesh_;
    if (SkidmarkMaterial) renderer->material = eng::SharedAsset<eng::Material>(SkidmarkMaterial);
    mr_.Reset(renderer);
}

int SkidmarkController::AddSkidMark(eng::Vec3 pos, eng::Vec3 normal, float opacity, int lastIndex) {
    if (opacity > kMaxOpacity) opacity = kMaxOpacity;
    if (opacity < 0) return -1;
    Colour32 colour = black_;
    // The fraction is cut off: an opacity of 0.5, if under the cap, gives 127, and one below 1/255
    // gives 0, which the other overload refuses.
    colour.a = uint8_t(opacity * 255);
    return AddSkidMark(pos, normal, colour, lastIndex);
}

// Returns the section now at the strip's end, or -1 for an invisible mark, which makes the
// caller's next mark start a new strip.
int SkidmarkController::AddSkidMark(eng::Vec3 pos, eng::Vec3 normal, Colour32 colour, int lastIndex) {
    if (colour.a == 0) return -1;
    Build();
    // Lifted along the normal so that the ribbon doesn't lie in the very plane of the ground.
    pos += normal * kGroundOffset;
    const SkidMarkSection* last = nullptr;
    if (lastIndex >= 0 && lastIndex < kMaxMarks) {
        last = &skidmarks_[size_t(lastIndex)];
        const float gap = eng::SqrLength(pos - last->Pos);
        // Too close to the last section to be worth another; the caller keeps its index and tries
        // again once it has moved on. Both limits are compared with squared distances.
        if (gap < kMinSqrDistance) return lastIndex;
        // Too far to be one continuous mark: a new strip starts, where joining them would stretch
        // a quad across the gap.
        if (gap > kMaxSqrGap) {
            lastIndex = -1;
            last = nullptr;
        }
    } else {
        lastIndex = -1;
    }
    SkidMarkSection& current = skidmarks_[size_t(markIndex)];
    current.Pos = pos;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = lastIndex;
    if (last) {
        // Sideways is square to both travel and normal: moving along +z on flat ground gives (-1,
        // 0, 0), so a width of 0.2 puts the edges 0.1 m either side of the section's centre.
        const eng::Vec3 side = eng::Normalized(eng::Cross(pos - last->Pos, normal));
        current.Posl = pos + side * SkidmarkWidth * 0.5f;
        current.Posr = pos - side * SkidmarkWidth * 0.5f;
        current.Tangent = eng::Vec4(side, 1);
        if (last->LastIndex == -1) {
            SkidMarkSection& first = skidmarks_[size_t(lastIndex)];
            first.Tangent = current.Tangent;
            first.Posl = pos + side * SkidmarkWidth * 0.5f;
            first.Posr = pos - side * SkidmarkWidth * 0.5f;
        }
    }
    // Must run before markIndex moves on, as it fills the slot just written.
    UpdateSkidmarksMesh(markIndex);
    const int laid = markIndex;
    // After kMaxMarks - 1 comes 0, and the oldest marks start to go.
    markIndex = (markIndex + 1) % kMaxMarks;
    return laid;
}

void SkidmarkController::UpdateSkidmarksMesh(int index) {
    const SkidMarkSection& current = skidmarks_[size_t(index)];
    eng::Mesh& m = *marksMesh_;
    const size_t v = size_t(index) * 4;
    const size_t t = size_t(index) * 6;
    if (current.LastIndex == -1) {
        // A strip's first section draws nothing; the slot may still hold an overwritten quad.
        for (size_t i = 0; i < 6; ++i)
            m.indices[t + i] = 0;
        meshUpdated_ = true;
        return;
    }
    const SkidMarkSection& last = skidmarks_[size_t(current.LastIndex)];
    // The quad starts on the last section's edges, so neighbours in a strip meet without a gap.
    m.positions[v + 0] = last.Posl;
    m.positions[v + 1] = last.Posr;
    m.positions[v + 2] = current.Posl;
    m.positions[v + 3] = current.Posr;
    m.normals[v + 0] = m.normals[v + 1] = last.Normal;
    m.normals[v + 2] = m.normals[v + 3] = current.Normal;
    m.colors[v + 0] = m.colors[v + 1] = ToColor(last.Colour);
    m.colors[v + 2] = m.colors[v + 3] = ToColor(current.Colour);
    m.uvs[v + 0] = {0, 0};
    m.uvs[v + 1] = {1, 0};
    m.uvs[v + 2] = {0, 1};
    m.uvs[v + 3] = {1, 1};
    const uint32_t b = uint32_t(v);
    // Two triangles sharing the diagonal from b + 2 to b + 1. Section 2 has vertices 8 to 11 and
    // writes 8, 10, 9, 10, 11, 9 at indices 12 to 17.
    const uint32_t quad[6] = {b, b + 2, b + 1, b + 2, b + 3, b + 1};
    for (size_t i = 0; i < 6; ++i)
        m.indices[t + i] = quad[i];
    meshUpdated_ = true;
}

// However many marks were laid in a frame, the mesh is marked changed once, and not at all when
// none were.
void SkidmarkController::OnLateUpdate() {
    if (!meshUpdated_ || !marksMesh_) return;
    meshUpdated_ = false;
    marksMesh_->MarkChanged();
}

}  // namespace Tulmen_Pro
