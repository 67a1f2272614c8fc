/*
 * Runs the game frame by frame and owns the objects in it. Frame switches scenes, advances the
 * clocks, then runs starts, physics steps, updates, routines, delayed calls, animation and late
 * updates in a fixed order. Enabling a component puts it on pending hook lists and, before its
 * first start, on the start queue; RunHooks and RunPendingStarts take them from there. Destroy
 * only marks and queues: FlushDestroyed later runs the hooks and frees the memory, so pointers
 * stay valid while a frame's hooks run.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

// The order for starts, hooks and destruction: lower order value first, then lower instance id, so
// equal order values still sort the same way each time.
bool RunsBefore(const Component* a, const Component* b) {
    if (a->order() != b->order()) return a->order() < b->order();
    return a->InstanceId() < b->InstanceId();
}

// With the default 0.02 s step and time scale 1, a frame capped at a third of a second needs about
// 16 steps, so the limit bites only at a higher time scale or a smaller step.
constexpr int kMaxStepsPerFrame = 20;

}  // namespace

// Layers

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[kIgnoreRaycast] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::Index(std::string_view name) const {
    // Unnamed slots are skipped, so asking for an empty name gives -1 and not the first unused
    // layer.
    for (int i = 0; i < kCount; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

const std::string& Layers::Name(int layer) const {
    // Gives the returned reference something lasting to point to when the layer is out of range.
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

// "Default" and "UI" are layers 0 and 5, so together they give 1 | 32 = 33. An unknown name is
// logged and adds no bit.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (auto name : names) {
        int i = Index(name);
        if (i < 0)
            log::Error("[Layers] unknown layer '{}'", name);
        else
            mask |= 1u << i;
    }
    return mask;
}

// World

namespace {
// Depends on the seed and the name alone, so a stream gives the same numbers whatever order the
// streams are first asked for in.
uint64_t StreamSeed(uint64_t seed, std::string_view stream) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a of the name, mixed into the world's seed
    for (char c : stream)
        h = (h ^ uint8_t(c)) * 1099511628211ull;
    return seed ^ h;
}
}  // namespace

Random& World::random(std::string_view stream) {
    for (auto& [name, r] : randomStreams_)
        if (name == stream) return *r;
    // Each generator has its own allocation, so references handed out earlier survive the growth
    // of the vector.
    randomStreams_.emplace_back(std::string(stream), std::make_unique<Random>(StreamSeed(randomSeed_, stream)));
    return *randomStreams_.back().second;
}

void World::SeedRandom(uint64_t seed) {
    randomSeed_ = seed;
    random_.Seed(seed);
    // Reseeded in place: holders keep their references.
    for (auto& [name, r] : randomStreams_)
        r->Seed(StreamSeed(seed, name));
}

World::World()
    : calendar_(std::make_unique<SystemCalendarClock>()),
      input_(std::make_unique<Input>()),
      prefs_(std::make_unique<Prefs>()) {}

World::~World() {
    // Every disable hook, then every destroy hook, then free: as an unload, persistent objects included.
    for (Object* o : objects_)
        o->persistent_ = false;
    // Modules must outlive this call, which tells them of the unload and of each dying object.
    UnloadScene();
    modules_.clear();
}

// The world owns the new object through objects_ and deletes it in FlushDestroyed. A child takes
// its parent's scene and persistence.
Object& World::CreateObject(std::string name, Object* parent) {
    auto* o = new Object(*this, std::move(name));
    o->scene_ = sceneId_;
    objects_.push_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->persistent_ = parent->persistent_;
        o->scene_ = parent->scene_;
    }
    // Done last, when the parent link and the other fields are in place.
    o->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return *o;
}

void World::MakePersistent(Object& object) {
    if (object.parent_) {
        log::Warning("[World] {}: only a root object can persist across loads; its root is kept instead", object.name_);
    }
    // The whole tree from the root down is marked, since UnloadScene looks at the flag of each
    // object by itself.
    Object& root = object.root();
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        o->scene_ = -1;
        for (Object* c : o->children_)
            stack.push_back(c);
    }
}

void World::Destroy(Object& object, float delaySeconds) {
    if (object.destroyed_) return;
    // Due in game time: 2.5 s asked for at 10 falls due at 12.5, later in real time if the game is
    // paused. Until then the object is not marked and can still be found.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({object.Life(), &object, nullptr, time_.time + delaySeconds});
        return;
    }
    // The subtree is marked at once, so finds skip it from here on, but only its top is queued;
    // CollectDoomed walks down from there.
    MarkDestroyed(object);
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component, float delaySeconds) {
    if (component.destroying_ || component.object_->freeing_) return;  // Already going, alone or with its object.

    if (dynamic_cast<Transform*>(&component)) {
        log::Error("[World] {}: a transform goes only with its object", component.name());
        return;
    }
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({component.Life(), nullptr, &component, time_.time + delaySeconds});
        return;
    }
    // The component stays registered until FlushDestroyed; the flag stops a second request and a
    // start that has not run yet.
    component.destroying_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::MarkDestroyed(Object& o) {
    o.destroyed_ = true;
    for (Object* child : o.children_)
        MarkDestroyed(*child);
}

Object* World::Find(std::string_view nameOrPath, bool includeInactive) const {
    // A plain name matches at any depth. In "Player/Arm/Hand" the first part must be a root, which
    // then looks up "Arm/Hand" below itself; if that fails, the search goes on to the next root
    // named "Player".
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (Object* o : objects_) {
        if (o->destroyed_ || o->name_ != first) continue;
        if (slash != std::string_view::npos && o->parent_) continue;
        Object* found = slash == std::string_view::npos ? o : o->Find(nameOrPath.substr(slash + 1));
        if (found && (includeInactive || found->activeInHierarchy_)) return found;
    }
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (Object* o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

// Appends to `out` without clearing it.
void World::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
    for (Object* o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
}

std::vector<Object*> World::Roots() const {
    std::vector<Object*> roots;
    for (Object* o : objects_)
        if (!o->parent_ && !o->destroyed_) roots.push_back(o);
    return roots;
}

// Components' life

void World::EnableComponent(Component& c) {
    c.enabledSeen_ = true;
    // Tells apart a nested enable: if OnEnable turns the component off and on again, the inner
    // call raises the count from 1 to 2, and the outer one sees the difference and does not
    // register it twice.
    const uint32_t count = ++c.enableCount_;
    c.OnEnable();
    // Disabled itself, or was disabled and enabled again inside, which registered it already.
    if (!c.enabledSeen_ || c.enableCount_ != count) return;
    Register(c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    // Cleared before the hook, so an enable that is still inside OnEnable sees the change when it
    // gets control back.
    c.enabledSeen_ = false;
    Unregister(c);
    c.OnDisable();
}

// Goes to the pending lists, never straight into `items`, which RunHooks may be walking.
void World::Register(Component& c) {
    if (c.hooks_ & kHookUpdate) update_.pending.push_back(&c);
    if (c.hooks_ & kHookFixedStep) fixed_.pending.push_back(&c);
    if (c.hooks_ & kHookLateUpdate) late_.pending.push_back(&c);
}

void World::Unregister(Component& c) {
    auto remove = [&](HookList& list) {
        // Still pending means it never reached `items`, so there is nothing more to remove.
        if (std::erase(list.pending, &c)) return;
        auto it = std::lower_bound(list.items.begin(), list.items.end(), &c, [](Component* a, Component* b) {
            // A null entry counts as not before the component, which sends the search to its left;
            // a component on the right is then left to the scan.
            if (!a) return false;
            return RunsBefore(a, b);
        });
        // Removed entries are nullptr and break the order; fall back to a scan when the search misses.
        if (it != list.items.end() && *it == &c) {
            *it = nullptr;
        } else {
            auto found = std::find(list.items.begin(), list.items.end(), &c);
            if (found == list.items.end()) return;
            *found = nullptr;
        }
        // The slot was emptied, not erased, because a running pass goes by index; the next
        // RunHooks closes the gaps.
        list.dirty = true;
    };
    if (c.hooks_ & kHookUpdate) remove(update_);
    if (c.hooks_ & kHookFixedStep) remove(fixed_);
    if (c.hooks_ & kHookLateUpdate) remove(late_);
}

void World::RunPendingStarts() {
    // By order value, then creation. Starts queued by other starts run in this call too, in a later batch.
    while (!startQueue_.empty()) {
        // Swapped out so that a start which enables other components adds to startQueue_ and not
        // to the batch being walked.
        startBatch_.swap(startQueue_);
        std::sort(startBatch_.begin(), startBatch_.end(), RunsBefore);
        for (Component* c : startBatch_) {
            // Cleared before the checks, so a component passed over here can be queued again by
            // EnableComponent.
            c->startQueued_ = false;
            if (c->started_ || c->destroying_ || c->object_->destroyed_) continue;
            if (!c->IsActiveAndEnabled()) continue;  // Queued again when next enabled.
            // Set before the hook, so disabling and enabling inside OnStart does not queue a
            // second start.
            c->started_ = true;
            c->OnStart();
        }
        startBatch_.clear();
    }
}

void World::RunHooks(HookList& list, uint32_t bit) {
    // Gaps are closed only here, before the walk, and before the merge, whose comparison cannot
    // take null entries.
    if (list.dirty) {
        std::erase(list.items, nullptr);
        list.dirty = false;
    }
    // Only the newcomers are sorted, then merged in: order values 0 and 10 with a pending 5 become
    // 0, 5, 10.
    if (!list.pending.empty()) {
        std::sort(list.pending.begin(), list.pending.end(), RunsBefore);
        size_t middle = list.items.size();
        list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
        list.pending.clear();
        std::inplace_merge(list.items.begin(), list.items.begin() + middle, list.items.end(), RunsBefore);
    }
    // Components enabled during the pass wait in `pending` and first run in the next one.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        // Null means unregistered during this pass. One that is enabled but not yet started is
        // passed over until RunPendingStarts has reached it.
        if (!c || !c->started_ || c->object_->destroyed_) continue;
        switch (bit) {
            case kHookUpdate:
                c->OnUpdate();
                break;
            case kHookFixedStep:
                c->OnFixedStep();
                break;
            default:
                c->OnLateUpdate();
                break;
        }
    }
}

// Delayed calls and destruction

void World::ScheduleCall(Component& c, std::string_view name, float seconds, float interval,
                         std::function<void()> call) {
    // A negative delay counts as 0. A negative interval marks a call that runs once; 0 or more
    // repeats.
    calls_.push_back({c.Life(), &c, std::string(name), time_.time + std::max(0.0f, seconds),
                      interval < 0 ? -1.0 : std::max(0.0f, interval), ++callSequence_, std::move(call)});
}

// Only empties the function, as this may be called from inside RunDelayedCalls; the entry is
// erased at the start of that method's next run.
void World::CancelCalls(const Component& c, std::string_view name, bool all) {
    for (auto& call : calls_)
        if (call.component == &c && (all || call.name == name)) call.call = nullptr;
}

bool World::HasCall(const Component& c, std::string_view name) const {
    // A call that runs once is emptied before it is made, so from inside itself it no longer
    // counts as scheduled.
    for (auto& call : calls_)
        if (call.component == &c && call.call && call.name == name && call.owner->alive) return true;
    return false;
}

void World::RunDelayedCalls() {
    std::erase_if(calls_, [](const DelayedCall& c) { return !c.call || !c.owner->alive; });
    if (calls_.empty()) return;
    // Those due now, earliest first, then in the order they were asked for. `calls_` stays sorted by sequence:
    // new calls are appended with a higher one.
    dueCalls_.clear();
    // Only time and sequence are noted, since a call may grow calls_ and move its entries. A call
    // scheduled during this pass waits for a later frame, even with no delay.
    for (auto& c : calls_)
        if (c.due <= time_.time) dueCalls_.push_back({c.due, c.sequence});
    std::sort(dueCalls_.begin(), dueCalls_.end());
    for (auto [due, sequence] : dueCalls_) {
        auto it = std::lower_bound(calls_.begin(), calls_.end(), sequence,
                                   [](const DelayedCall& c, uint64_t s) { return c.sequence < s; });
        // An earlier call in this pass may have cancelled this one or ended its owner.
        if (it == calls_.end() || it->sequence != sequence || !it->call || !it->owner->alive) continue;
        std::function<void()> call;  // The call may schedule more and move the vector.
        if (it->interval >= 0) {
            call = it->call;
            // Counted from the due time, not from now, so repeats don't drift: one due at 1.0
            // every 0.5 s and run at 1.03 is next due at 1.5. The minimum keeps the due time
            // moving when the interval is 0. A repeat runs at most once per pass.
            it->due += std::max(it->interval, 1e-4);
        } else {
            call = std::move(it->call);
            it->call = nullptr;
        }
        call();
    }
}

void World::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // Keeps at the front those still to come with a living target. The rest leave the list: due
    // ones are destroyed below, and dead targets are skipped.
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [&](const DelayedDestroy& d) { return d.due > time_.time && d.target->alive; });
    std::vector<DelayedDestroy> now(due, delayedDestroys_.end());
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : now) {
        if (!d.target->alive) continue;
        if (d.object)
            Destroy(*d.object);
        else
            Destroy(*d.component);
    }
}

void World::FlushDestroyed() {
    // Every disable hook, then every destroy hook, then the frees; what those hooks destroy goes in the next round.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Must come first: it sets freeing_, by which the next loop leaves out components that go
        // with their object and would otherwise be listed twice.
        std::vector<Object*> doomed = CollectDoomed();
        std::vector<Component*> dying;
        for (Component* c : componentDestroyQueue_)
            if (!c->object_->freeing_) dying.push_back(c);
        componentDestroyQueue_.clear();
        for (Object* o : doomed)
            for (auto& c : o->components_)
                dying.push_back(c.get());
        // One order across the whole round, not object by object.
        std::sort(dying.begin(), dying.end(), RunsBefore);

        for (Component* c : dying) {
            c->StopAllRoutines();
            if (c->enabledSeen_) DisableComponent(*c);
        }
        // Modules are told between the two kinds of hook, while the objects and their components
        // still exist.
        for (Object* o : doomed)
            for (auto& m : modules_)
                m->OnObjectDestroying(*o);
        // A component that was never created gets no destroy hook.
        for (Component* c : dying)
            if (c->created_) {
                c->destroying_ = true;
                c->OnDestroy();
            }
        // Queues, hook lists and delayed calls hold plain pointers, so they are cleared before
        // anything is freed.
        for (Component* c : dying)
            ForgetComponent(*c);

        for (Component* c : dying) {
            Object* o = c->object_;
            // Goes with its object below; only components destroyed by themselves are erased here.
            if (o->freeing_) continue;
            auto it = std::find_if(o->components_.begin(), o->components_.end(), [c](auto& p) { return p.get() == c; });
            if (it != o->components_.end()) o->components_.erase(it);  // Frees it; Refs read empty.
        }
        // Detaches the whole round before the first delete, because it reads the freeing_ flag of
        // parents and children that may be in the same round.
        for (Object* o : doomed)
            DetachFromTheLiving(*o);
        // Must come before the deletes, since the test reads the objects.
        std::erase_if(objects_, [](Object* o) { return o->freeing_; });
        for (Object* o : doomed)
            delete o;
    }
}

std::vector<Object*> World::CollectDoomed() {
    std::vector<Object*> doomed;
    std::vector<Object*> stack;
    for (Object* root : destroyQueue_) {
        stack.push_back(root);
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            // An object can be reached twice, queued itself and again through its parent; the flag
            // lets it into the list once.
            if (o->freeing_) continue;
            o->freeing_ = true;
            o->destroyed_ = true;
            doomed.push_back(o);
            for (Object* child : o->children_)
                stack.push_back(child);
        }
    }
    destroyQueue_.clear();
    return doomed;
}

void World::ForgetComponent(Component& c) {
    // A destroy hook may have started a routine elsewhere or scheduled a call on a dying sibling.
    c.StopAllRoutines();
    CancelCalls(c, {}, true);
    if (c.startQueued_) std::erase(startQueue_, &c);
    c.startQueued_ = false;
    // Still set only if something enabled it again after the disable pass.
    if (c.enabledSeen_) Unregister(c);
    c.MarkDead();
}

void World::DetachFromTheLiving(Object& o) {
    // Children made or adopted by the hooks were not in this round: they go in the next one, as roots.
    for (Object* child : o.children_)
        if (!child->freeing_) {
            child->parent_ = nullptr;
            // Its local values stay as they are, so without the parent its world pose changes.
            child->transform_->MarkDirty();
            Destroy(*child);
        }
    if (o.parent_ && !o.parent_->freeing_) std::erase(o.parent_->children_, &o);
    Transform& t = *o.transform_;
    // Emptied, not erased: the other listed transforms hold their index into this vector.
    if (t.movedSlot_ >= 0) movedTransforms_[size_t(t.movedSlot_)] = nullptr;
    t.movedSlot_ = -1;
    o.MarkDead();
}

void World::NoteMoved(Transform& t) {
    t.movedSlot_ = int(movedTransforms_.size());
    movedTransforms_.push_back(&t);
}

// Swaps buffers, so the caller's storage is used for the next list. Entries can be null where a
// transform died after moving, and callers must skip them.
void World::TakeMovedTransforms(std::vector<Transform*>& out) {
    out.clear();
    out.swap(movedTransforms_);
    for (Transform* t : out)
        if (t) t->movedSlot_ = -1;
}

// Scenes

void World::LoadScene(std::string name) {
    // Only noted here; the next Frame does the switch before anything else. Of several requests
    // made before that, the last one counts.
    pendingScene_ = std::move(name);
    scenePending_ = true;
}

void World::BeginScene(std::string name) {
    sceneName_ = std::move(name);
    // Objects created without a parent from here on carry the new number.
    ++sceneId_;
    time_.fixedDeltaTime = Time::kDefaultFixedDelta;
}

void World::SceneLoaded() {
    for (auto& m : modules_)
        m->OnSceneLoaded(*this);
}

void World::UnloadScene() {
    for (auto& m : modules_)
        m->OnSceneUnloading(*this);
    std::vector<Object*> doomed;
    for (Object* o : objects_)
        if (!o->persistent_ && !o->destroyed_) doomed.push_back(o);
    // Children go with their parent, so only the tops are destroyed: roots, and objects hanging
    // under a persistent parent.
    for (Object* o : doomed)
        if (!o->parent_ || o->parent_->persistent_) Destroy(*o);
    // Freed now and not at the end of the frame, so the old scene is gone before the next one is
    // loaded.
    FlushDestroyed();
}

// The frame

void World::RunFixedStep(float dt) {
    // Hooks, physics and routines read the step's length from deltaTime during the step; the
    // frame's own value is put back afterwards.
    const float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = dt;
    time_.fixedTime += dt;
    RunHooks(fixed_, kHookFixedStep);
    for (auto& m : modules_)
        m->StepPhysics(*this, dt);
    for (auto& m : modules_)
        m->DispatchPhysicsCallbacks(*this);
    routines_.ResumeFixedStepWaits();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

void World::Frame(double realSeconds) {
    if (frameRunning_) {
        log::Error("[World] Frame called from inside a frame");
        return;
    }
    frameRunning_ = true;
    if (scenePending_) {
        scenePending_ = false;
        // Taken and the flag cleared before the unload, so a LoadScene from a destroy hook is kept
        // for the next frame.
        std::string name = std::move(pendingScene_);
        UnloadScene();
        if (!sceneLoader_ || !sceneLoader_->Load(*this, name))
            log::Error("[World] Scene '{}' could not be loaded", name);
    }

    // A two-second stall counts as a third of a second, and a negative time as 0. At time scale
    // 0.5 that third gives about 0.167 s of game time.
    float unscaled = float(std::clamp(realSeconds, 0.0, double(time_.maximumDeltaTime)));
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = time_.gamePaused ? 0.0f : unscaled * std::max(0.0f, time_.timeScale);
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    // Set after the clocks move and before any routine is resumed, so waits are judged by this
    // frame's times.
    routines_.clock = {time_.frameCount, time_.time, time_.unscaledTime};

    input_->BeginFrame();
    for (auto& m : modules_)
        m->BeginFrame(*this);
    RunPendingStarts();

    if (time_.fixedDeltaTime > 0) {
        fixedAccumulator_ += time_.deltaTime;
        int steps = 0;
        // What is left over carries on: 0.05 s at a 0.02 s step gives two steps and keeps 0.01.
        // The factor lets a step run when rounding leaves the sum just short.
        while (fixedAccumulator_ >= time_.fixedDeltaTime * 0.9999 && steps < kMaxStepsPerFrame) {
            fixedAccumulator_ -= time_.fixedDeltaTime;
            RunFixedStep(time_.fixedDeltaTime);
            ++steps;
        }
        // Drops the backlog at the limit, so that one slow frame does not load the next ones with
        // steps.
        if (steps == kMaxStepsPerFrame) fixedAccumulator_ = 0;
    }

    // Run again for components enabled during the physics steps, so they can update in this same
    // frame.
    RunPendingStarts();
    RunHooks(update_, kHookUpdate);

    routines_.ResumeFrameWaits();
    RunDelayedCalls();
    for (auto& m : modules_)
        m->AfterRoutines(*this);
    RunDelayedDestroys();

    // Comes before the late updates, which therefore see what the modules animated.
    for (auto& m : modules_)
        m->Animate(*this, time_.deltaTime);
    RunHooks(late_, kHookLateUpdate);
    routines_.ResumeEndOfFrameWaits();
    for (auto& m : modules_)
        m->EndFrame(*this);

    // Runs after the frame's hooks and before drawing, so modules draw without the objects
    // destroyed in this frame.
    FlushDestroyed();
    prefs_->Tick(time_.unscaledTime);
    for (auto& m : modules_)
        m->Draw(*this);
    frameRunning_ = false;
}

}  // namespace eng
