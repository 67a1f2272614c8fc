/*
 * Resolves object paths against a holder by walking down child names, retrying from each ancestor,
 * and finally asking the world. Paths with a leading slash go straight to the world, and those
 * starting with a dot segment are tried from the holder alone.
 */
#include "engine/data/object_path.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

/// Follows `path` segment by segment from `start`.
Object* Walk(Object* start, std::string_view path) {
    Object* at = start;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty and "." segments stay in place, so "Frame//Leaf" equals "Frame/Leaf".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent();
            continue;
        }
        Object* next = nullptr;
        // Takes the first live child of that name and never backtracks: if it lacks the next
        // segment, a later sibling of the same name is not tried.
        for (Object* child : at->children())
            if (!child->IsDestroyed() && child->name() == part) {
                next = child;
                break;
            }
        at = next;
    }
    return at;
}

bool IsRelativeToHolder(std::string_view path) {
    return path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
}

}  // namespace

Object* LookUpPath(World& world, std::string_view path) {
    while (path.starts_with('/'))
        path.remove_prefix(1);
    if (path.empty()) return nullptr;
    return world.Find(path, true);
}

Object* LookUpPath(Object& holder, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.starts_with('/')) return LookUpPath(holder.world(), path);
    if (IsRelativeToHolder(path)) return Walk(&holder, path);
    // For "Frame/Leaf" the whole path is retried at each level, so a "Frame" without a "Leaf" does
    // not stop the climb.
    for (Object* scope = &holder; scope; scope = scope->parent())
        if (Object* found = Walk(scope, path)) return found;
    return LookUpPath(holder.world(), path);
}

}  // namespace eng
