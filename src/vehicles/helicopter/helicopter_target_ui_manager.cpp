/*
 * Matches the squares on screen to each list of targets it receives. A square is kept from one
 * call to the next while its target stays listed, so only newcomers cost an instantiation and only
 * dropped targets a destruction. The map from target to square is the state that carries this
 * over.
 */
#include "vehicles/helicopter/helicopter_target_ui_manager.h"

#include <set>

#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/helicopter/target_square_ui.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<HelicopterTargetUIManager> registration("HelicopterTargetUIManager");
}

void HelicopterTargetUIManager::Describe(eng::Fields& f) {
    f("Container", Container);
    f("TargetSquarePrefab", TargetSquarePrefab);
    f("NormalColor", NormalColor);
    f("LockedColor", LockedColor);
}

void HelicopterTargetUIManager::OnCreate() {
    instance_.Reset(this);
}

void HelicopterTargetUIManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void HelicopterTargetUIManager::ReceiveTargets(const std::vector<eng::Ref<eng::Transform>>& targets,
                                               eng::Transform* best) {
    currentBest_.Reset(best);
    // A set of the same targets, for the lookup that finds squares no longer wanted.
    std::set<eng::Ref<eng::Transform>> wanted(targets.begin(), targets.end());
    auto* content = eng::ContentLibrary::Of(world());
    for (const auto& target : targets) {
        if (!target) continue;
        auto found = activeSquares_.find(target);
        // A square may have been destroyed elsewhere while its entry remained; it is then built
        // anew and the entry overwritten.
        if (found == activeSquares_.end() || !found->second) {
            eng::Object* copy =
                content ? content->Instantiate(TargetSquarePrefab, Container ? &Container->object() : &object())
                        : nullptr;
            TargetSquareUI* square = copy ? copy->GetInChildren<TargetSquareUI>(true) : nullptr;
            // The target gets no entry, so the next call tries again.
            if (!square) continue;
            copy->SetActive(true);
            square->SetTarget(target.Get());
            found = activeSquares_.insert_or_assign(target, eng::Ref<TargetSquareUI>(square)).first;
        }
        // Set on every call, for old squares as well, since the best target can change while the
        // list stays the same.
        const bool locked = target.Get() == best;
        found->second->SetLocked(locked, locked ? LockedColor : NormalColor);
    }
    toRemove_.clear();
    // Keys are gathered first because erasing from the map inside this loop would invalidate its
    // iterator.
    for (auto& [target, square] : activeSquares_)
        if (!wanted.count(target)) toRemove_.push_back(target);
    for (const auto& target : toRemove_) {
        auto found = activeSquares_.find(target);
        if (found->second) world().Destroy(found->second->object());
        activeSquares_.erase(found);
    }
    toRemove_.clear();
}

// Removes the squares at once, without waiting for an empty target list.
void HelicopterTargetUIManager::ResetAll() {
    for (auto& [target, square] : activeSquares_)
        if (square) world().Destroy(square->object());
    activeSquares_.clear();
    toRemove_.clear();
    currentBest_.Reset();
}

}  // namespace Skarn
