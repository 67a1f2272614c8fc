/*
 * Links a component to its object and world. Names, transforms and active state come from the
 * owning object, while enabling, routines and delayed calls are handed to the world with this
 * component as their owner.
 */
#include "engine/scene/component.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

Component::~Component() = default;

// The owner pointer is still null in a constructor, so this and the other accessors can be used
// only once the component is attached.
Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const std::string& Component::name() const {
    return object_->name();
}

void Component::Describe(Fields& fields) {}

std::string_view Component::ClassName() const {
    const ComponentType* type = Registry::Instance().ComponentAt(typeIndex_);
    return type ? std::string_view(type->name) : std::string_view("Component");
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy() && !destroying_;
}

// The flag changes even on an inactive object, but hooks wait until the object is active. Testing
// enabledSeen_ keeps OnEnable and OnDisable paired when a hook itself toggles the flag.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_->activeInHierarchy() || destroying_ || object_->freeing_) return;
    if (enabled && !enabledSeen_)
        world().EnableComponent(*this);
    else if (!enabled && enabledSeen_)
        world().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Dropping `routine` frees it unrun.
    if (!object_->activeInHierarchy() || destroying_ || object_->freeing_) return {};
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    auto running = routines_;  // Stop edits the list.
    for (RoutineTask* task : running)
        world().routines().Stop(task);
}

// CallLater passes an interval of -1 to mark a call that does not repeat.
void Component::ScheduleCall(std::string_view name, float seconds, float interval, std::function<void()> call) {
    world().ScheduleCall(*this, name, seconds, interval, std::move(call));
}

void Component::CancelCall(std::string_view name) {
    world().CancelCalls(*this, name, false);
}
void Component::CancelAllCalls() {
    world().CancelCalls(*this, {}, true);
}
bool Component::IsCallPending(std::string_view name) const {
    return object_->world().HasCall(*this, name);
}

}  // namespace eng
