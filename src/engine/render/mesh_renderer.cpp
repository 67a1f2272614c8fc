/*
 * Turns mesh components into draw items and gives the world bounds by which the renderer decides
 * whether to ask for them. Collect runs after such a test and either adds an item or, for a static
 * renderer, hands the object to its area's batch. Bounds of plain meshes are cached against the
 * mesh's id and version and the transform's version, so changes to either must raise those
 * numbers.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/data/fields.h"
#include "engine/render/draw_collector.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
ComponentRegistration<MeshRenderer> meshRegistration("MeshRenderer");
ComponentRegistration<SkinnedMeshRenderer> skinnedRegistration("SkinnedMeshRenderer");
}  // namespace

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds::Empty();
    uint64_t pose = transform().version();
    // The vertex count also catches positions added or removed without a version change; vertices
    // edited in place show only through MarkChanged.
    bool meshChanged =
        mesh->id != boundsMesh_ || mesh->version != boundsMeshVersion_ || mesh->positions.size() != boundsVertices_;
    if (meshChanged) {
        meshBounds_ = mesh->bounds();
        boundsMesh_ = mesh->id;
        boundsMeshVersion_ = mesh->version;
        boundsVertices_ = mesh->positions.size();
    }
    if (meshChanged || pose != boundsPose_) {
        // A move alone transforms the cached box and does not read the vertices again.
        bounds_ = meshBounds_.Transformed(transform().localToWorld());
        boundsPose_ = pose;
    }
    return bounds_;
}

// Must hold everything the visibility test depends on: a renderer whose key stays equal is tested
// with its stored bounds. Resting::KeyOf builds the same key, so a field added here is needed
// there too.
MeshRenderer::RestKey MeshRenderer::restKey() const {
    RestKey k;
    k.pose = transform().version();
    k.cullDistance = cullDistance;
    if (const Mesh* m = mesh.get()) {
        k.mesh = m;
        k.meshId = m->id;
        k.meshVersion = m->version;
        k.vertices = m->positions.size();
    }
    return k;
}

namespace {

/// A shared mesh or material as a field: written as the asset, read back into a shared owner.
template <class T>
void SharedField(Fields& f, const char* name, std::shared_ptr<const T>& owner) {
    T* raw = const_cast<T*>(owner.get());
    f(name, raw);
    // The owner is replaced only when reading brought a different asset, so an unchanged field
    // keeps its existing shared ownership.
    if (f.IsReading() && raw != owner.get()) owner = SharedAsset<T>(raw);
}

}  // namespace

void MeshRenderer::Describe(Fields& f) {
    Visual::Describe(f);
    SharedField(f, "mesh", mesh);
    SharedField(f, "material", material);
    f("isStatic", isStatic);
}

void MeshRenderer::Collect(DrawCollector& out) {
    // Once merged, the object's triangles are in the batch's mesh, and an item of its own would
    // draw them twice.
    if (!mesh || !material || merged_) return;
    // A static renderer joins its area's batch, which the renderer rebuilds before this frame's batches are drawn.
    if (isStatic)
        if (Renderer* renderer = world().module<Renderer>(); renderer && renderer->MarkStaticDirty(*this)) return;
    MeshItem item;
    item.mesh = mesh.get();
    item.material = material.get();
    item.model = transform().localToWorld();
    item.castShadows = castShadows;
    item.distance = Distance(Vec3(item.model[3]), out.eye);
    out.AddMesh(item);
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    // The box is a cube around one bone rather than a fit to the posed vertices, so boundsRadius
    // must cover the widest pose or the body is culled while still in view.
    const Transform* root = rootBone ? rootBone.Get() : &transform();
    Vec3 c = root->position();
    return {c - Vec3(boundsRadius), c + Vec3(boundsRadius)};
}

void SkinnedMeshRenderer::Describe(Fields& f) {
    Visual::Describe(f);
    SharedField(f, "mesh", mesh);
    SharedField(f, "material", material);
    f("bones", bones);
    f("rootBone", rootBone);
    f("boundsRadius", boundsRadius, {.unit = "m", .min = 0});
}

void SkinnedMeshRenderer::Collect(DrawCollector& out) {
    if (!mesh || !material) return;
    // The shortest list wins: 70 bones with 66 bind poses give 64 matrices, the limit.
    size_t count = std::min({bones.size(), mesh->bindPoses.size(), size_t(kMaxBones)});
    skin_.resize(count);
    // The bind pose takes a vertex from mesh space into the bone's rest space, and the bone's
    // matrix takes it on to the world. An unset bone falls back to the object's own matrix, so its
    // vertices follow the object rigidly.
    for (size_t i = 0; i < count; ++i)
        skin_[i] = bones[i] ? bones[i]->localToWorld() * mesh->bindPoses[i] : transform().localToWorld();
    MeshItem item;
    item.mesh = mesh.get();
    item.material = material.get();
    item.bones = skin_;
    item.model = transform().localToWorld();
    item.castShadows = castShadows;
    item.distance = Distance(worldBounds().center(), out.eye);
    out.AddMesh(item);
}

}  // namespace eng
