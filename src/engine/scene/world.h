#pragma once
// The world: every scene object, the frame, the clocks and the engine modules.
// One process may run many worlds one after another; nothing here outlives its world.
//
// A frame: physics steps (step hooks, solver, callbacks, step waits), updates, routines and delayed calls,
// animation, late updates, end-of-frame waits, deferred destruction, drawing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/random.h"
#include "engine/scene/module.h"
#include "engine/scene/object.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/time.h"

namespace eng {

class Input;
class Prefs;
class SceneLoader;

/// Names of the 32 layers. Layer 0 is "Default"; "Ignore Raycast" (2) is left out of the default query mask.
class Layers {
public:
    Layers();
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;
    /// -1 for an unknown name.
    int Index(std::string_view name) const;
    const std::string& Name(int layer) const;
    void SetName(int layer, std::string name);
    /// The mask of the named layers; unknown names are logged and left out.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;
    static constexpr uint32_t kDefaultQueryMask = ~(1u << kIgnoreRaycast);

private:
    std::string names_[kCount];
};

class World {
public:
    World();
    World(const World&) = delete;
    ~World();

    // Objects
    Object& CreateObject(std::string name, Object* parent = nullptr);
    /// At the end of this frame, or after `delaySeconds` of game time; takes the children. Asking twice is fine.
    void Destroy(Object& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    /// The first active object with this name, or with "a/b" the path below a root; inactive ones on request.
    Object* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    Object* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
    /// Objects without a parent, in creation order.
    std::vector<Object*> Roots() const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (Object* o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_))
                if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (Object* o : objects_)
            if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_)) o->GetAll(out);
    }
    size_t ObjectCount() const { return objects_.size(); }
    /// Keeps the object (a root) and its children across scene loads.
    void MakePersistent(Object& object);

    // The frame
    /// Runs one frame of `realSeconds` (capped); the game's part of it is scaled by the time scale.
    void Frame(double realSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    CalendarClock& calendar() { return *calendar_; }
    void SetCalendar(std::unique_ptr<CalendarClock> clock) { calendar_ = std::move(clock); }
    /// The game's shared sequence: gameplay draws that a player's choices lead to.
    Random& random() { return random_; }
    /// A sequence of its own for one system (walkers, effects, ...), seeded from the world's seed and the name, so
    /// draws elsewhere never shift it: new content cannot move the pedestrians.
    Random& random(std::string_view stream);
    /// Seeds the shared sequence and every named one from `seed`.
    void SeedRandom(uint64_t seed);
    Layers& layers() { return layers_; }
    RoutineScheduler& routines() { return routines_; }

    // Modules
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    template <class T>
    T& AddModule(std::unique_ptr<T> module) {
        T& ref = *module;
        modules_.push_back(std::move(module));
        return ref;
    }
    /// What the player presses this frame; the window or the driver feeds it.
    Input& input() { return *input_; }
    /// The player's preferences; in memory only until the host opens a profile.
    Prefs& prefs() { return *prefs_; }

    // Scenes
    void SetSceneLoader(SceneLoader* loader) { sceneLoader_ = loader; }
    SceneLoader* sceneLoader() const { return sceneLoader_; }
    /// Unloads the scene in play (not persistent objects) and loads `name` at the start of the next frame.
    void LoadScene(std::string name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneId() const { return sceneId_; }
    /// Runs every disable hook, then every destroy hook, then frees; persistent objects stay.
    void UnloadScene();
    /// Called by the scene loader: objects created from now on belong to a new scene of this name.
    void BeginScene(std::string name);
    /// Called by the scene loader when a scene built over several frames is in place and active.
    void SceneLoaded();

    /// Runs pending start hooks now (normally at the start of the frame's updates).
    void RunPendingStarts();
    /// Frees everything destroyed so far; the frame does this after end-of-frame waits.
    void FlushDestroyed();

    /// Hands over the watched transforms that changed since the last call, each once, in the order they first
    /// changed; one freed meanwhile is null. The physics module is the one taker.
    void TakeMovedTransforms(std::vector<Transform*>& out);

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    struct HookList {
        std::vector<Component*> items;  ///< Sorted by (order, creation); nullptr marks a removed one.
        std::vector<Component*> pending;
        bool dirty = false;
    };
    struct DelayedCall {
        std::shared_ptr<LifeToken> owner;
        Component* component;
        std::string name;
        double due;
        double interval;  ///< < 0: once.
        uint64_t sequence;
        std::function<void()> call;
    };
    struct DelayedDestroy {
        std::shared_ptr<LifeToken> target;
        Object* object;
        Component* component;
        double due;
    };

    void RunFixedStep(float dt);
    void RunHooks(HookList& list, uint32_t bit);
    void RunDelayedCalls();
    void RunDelayedDestroys();
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Register(Component& c);
    void Unregister(Component& c);
    void MarkDestroyed(Object& o);
    /// Takes the destroy queue and marks it and every descendant as being freed.
    std::vector<Object*> CollectDoomed();
    void ForgetComponent(Component& c);
    void DetachFromTheLiving(Object& o);
    void NoteMoved(Transform& t);
    void ScheduleCall(Component& c, std::string_view name, float seconds, float interval, std::function<void()> call);
    void CancelCalls(const Component& c, std::string_view name, bool all);
    bool HasCall(const Component& c, std::string_view name) const;

    std::vector<Object*> objects_;  ///< Creation order; owned.
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Transform*> movedTransforms_;
    std::vector<DelayedDestroy> delayedDestroys_;
    HookList update_, fixed_, late_;
    std::vector<Component*> startQueue_, startBatch_;
    std::vector<DelayedCall> calls_;
    std::vector<std::pair<double, uint64_t>> dueCalls_;
    uint64_t callSequence_ = 0;
    std::vector<std::unique_ptr<Module>> modules_;
    RoutineScheduler routines_;
    Time time_;
    double fixedAccumulator_ = 0;
    std::unique_ptr<CalendarClock> calendar_;
    Random random_;
    uint64_t randomSeed_ = 1;
    std::vector<std::pair<std::string, std::unique_ptr<Random>>> randomStreams_;
    Layers layers_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Prefs> prefs_;
    SceneLoader* sceneLoader_ = nullptr;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    int sceneId_ = 0;
    bool frameRunning_ = false;
};

}  // namespace eng
