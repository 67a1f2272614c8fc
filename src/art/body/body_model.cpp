/*
 * Puts a generated body on a skinned renderer. Enabling the component resolves the outfit's
 * colours in a palette, takes the mesh from a cache keyed by shape and colours or generates it,
 * then binds it to the nearest complete skeleton up the object tree. The mesh and material caches
 * hold weak pointers, so the users of a body own it and an unused one is freed.
 */
#include "art/body/body_model.h"

#include <fmt/core.h>

#include <map>
#include <string>

#include "art/body/body_mesh.h"
#include "art/palette.h"
#include "engine/animation/skeleton.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace art {
namespace {

eng::ComponentRegistration<BodyModel> registration("BodyModel");

/// The skeleton's height, which a build of 1.8 m keeps.
constexpr float kSkeletonHeight = 1.8f;

/// A body is known by its shape and the colours it resolved to.
std::string KeyOf(const BodyDescription& d, const BodyColors& c) {
    // Build numbers and colours are written with separators, so that neighbouring values cannot
    // run together into the key of another body. A new field that changes the mesh must be added
    // here, or two different bodies would share one.
    const BodyBuild& b = d.build;
    const Outfit& o = d.outfit;
    std::string key =
        fmt::format("{} {} {} {} {} {}|{} {} {} {} {} {} {}|", b.height, b.shoulders, b.hips, b.bulk, b.belly, b.head,
                    int(o.top), int(o.legs), int(o.shoes), int(o.face), int(o.hair), int(o.hat), int(o.emblem));
    for (const eng::Color& color : {c.skin, c.top, c.trim, c.legs, c.belt, c.shoes, c.sole, c.gloves, c.mask, c.hair,
                                    c.hat, c.cape, c.emblem, c.eye, c.eyeWhite, c.lip, c.metal})
        key += fmt::format("{} {} {},", color.r, color.g, color.b);
    key += fmt::format("{}{}{}{}", c.hasTrim, c.hasBelt, c.hasGloves, c.hasCape);
    return key;
}

/// Bodies are drawn in their vertex colours: one material serves them all.
std::shared_ptr<const eng::Material> SharedMaterial() {
    // Weak, so the material goes with its last user and the next call makes a new one.
    static std::weak_ptr<const eng::Material> cache;
    auto material = cache.lock();
    if (!material) {
        material = eng::Material::Make({1, 1, 1, 1});
        cache = material;
    }
    return material;
}

/// The skeleton of the rig this object belongs to: found below the nearest ancestor that has all its bones.
eng::Skeleton FindRigSkeleton(eng::Object& self) {
    // The search starts at the object itself. If no ancestor qualifies, the result is an
    // incomplete skeleton, which OnEnable tests for.
    for (eng::Object* o = &self; o; o = o->parent()) {
        eng::Skeleton skeleton = eng::FindSkeleton(*o);
        if (skeleton.Complete()) return skeleton;
    }
    return {};
}

}  // namespace

void BodyModel::Describe(eng::Fields& f) {
    body.Describe(f);
    f("palette", palette);
}

void BodyModel::OnEnable() {
    // A mesh made earlier is kept, so enabling again only binds it again.
    if (!mesh_ && !Generate()) return;
    eng::Skeleton skeleton = FindRigSkeleton(object());
    auto* renderer = Get<eng::SkinnedMeshRenderer>();
    if (!skeleton.Complete() || !renderer) {
        eng::log::Error("[Body] {}: a body needs a skinned mesh renderer and a rig with every bone", object().Path());
        return;
    }
    renderer->mesh = mesh_;
    renderer->material = SharedMaterial();
    // The mesh's bone indices are bone numbers, so the renderer's list must keep the skeleton's
    // order.
    renderer->bones.assign(skeleton.bones.begin(), skeleton.bones.end());
    renderer->rootBone = skeleton.bones[size_t(eng::Bone::Hips)];
    // A build of 1.71 m scales the rig by 1.71 / 1.8 = 0.95. Hips directly under the scene's root
    // are left alone, since scaling the root would resize the whole world.
    if (eng::Object* rig = skeleton[eng::Bone::Hips]->object().parent(); rig && rig != &object().root())
        rig->transform().SetLocalScale(eng::Vec3(body.build.height / kSkeletonHeight));
}

bool BodyModel::Generate() {
    const Palette* colors = palette;
    if (!colors)
        if (auto* library = eng::ContentLibrary::Of(world())) colors = library->Load<Palette>(Palette::kPath);
    if (!colors) {
        eng::log::Error("[Body] {}: no palette at {}", object().Path(), Palette::kPath);
        return false;
    }
    BodyColors resolved;
    std::string missing;
    if (!ResolveColors(body.outfit, *colors, resolved, missing)) {
        eng::log::Error("[Body] {}: the palette has no colour '{}'", object().Path(), missing);
        return false;
    }
    static std::map<std::string, std::weak_ptr<const eng::Mesh>> cache;
    std::string key = KeyOf(body, resolved);
    // A new key and an expired mesh both give null here, and both lead to a fresh mesh.
    mesh_ = cache[key].lock();
    if (!mesh_) {
        mesh_ = GenerateBody(body, resolved);
        cache[key] = mesh_;
    }
    return true;
}

}  // namespace art
