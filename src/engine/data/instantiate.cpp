/*
 * Copies a live object tree in two passes. The first mirrors objects and components while filling
 * a map from originals to copies; the second copies fields, using the finished map to redirect
 * links inside the tree. The root stays inactive throughout and gets the original's flag last, so
 * hooks find complete fields.
 */
#include "engine/data/instantiate.h"

#include <vector>

#include "engine/data/field_io.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

/// Creates the copy's objects and components, with no fields yet, and maps each original to its copy.
Object& Mirror(Object& original, Object* parent, CopyMap& copies,
               std::vector<std::pair<Component*, Component*>>& pairs) {
    Object& copy = original.world().CreateObject(original.name(), parent);
    if (copy.activeInHierarchy()) copy.SetActive(false);  // Only a root can be; below it everything is inactive.
    copy.SetTag(original.tag());
    copy.SetLayer(original.layer());
    copies[&original] = &copy;
    pairs.emplace_back(&original.transform(), &copy.transform());
    for (auto& c : original.components()) {
        // The new object already has a transform, which was paired above; adding one here would
        // duplicate it.
        if (c.get() == &original.transform()) continue;
        const ComponentType* type = Registry::Instance().FindComponent(typeid(*c));
        if (!type) {
            log::Warning("[Instantiate] {}: a component of an unregistered class is not copied", original.Path());
            continue;
        }
        Component* added = type->add(copy);
        added->SetEnabled(c->enabled());
        pairs.emplace_back(c.get(), added);
    }
    for (Object* child : original.children())
        if (!child->IsDestroyed()) {
            Object& childCopy = Mirror(*child, &copy, copies, pairs);
            // Set once the child's subtree exists; the inactive root above still keeps it from
            // running.
            childCopy.SetActive(child->activeSelf());
        }
    return copy;
}

Object& Copy(Object& original, const Vec3* position, const Quat* rotation, Object* parent) {
    CopyMap copies;
    std::vector<std::pair<Component*, Component*>> pairs;
    Object& copy = Mirror(original, parent, copies, pairs);
    // Waits for the whole tree, since a field may link to an object mirrored later.
    for (auto& [from, to] : pairs)
        CopyFields(*from, *to, copies);
    // Follows the field copy, which would otherwise overwrite the pose. Position and rotation are
    // given together or not at all.
    if (position) copy.transform().SetPose(*position, *rotation);
    copy.SetActive(original.activeSelf());
    return copy;
}

}  // namespace

Object& Instantiate(Object& original, Object* parent) {
    return Copy(original, nullptr, nullptr, parent);
}

Object& Instantiate(Object& original, Vec3 position, Quat rotation, Object* parent) {
    return Copy(original, &position, &rotation, parent);
}

}  // namespace eng
