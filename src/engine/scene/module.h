#pragma once
// An engine service that takes part in the frame: physics, animation, sound, drawing.
// The world calls each module's steps in the order the modules were added.

#include <string_view>

namespace eng {

class World;
class Object;

class Module {
public:
    virtual ~Module() = default;
    virtual std::string_view ModuleName() const = 0;

    /// Start of the frame, before physics (input, window events).
    virtual void BeginFrame(World& world) {}
    /// One physics step of world.time().fixedDeltaTime: the solver, after the step hooks.
    virtual void StepPhysics(World& world, float dt) {}
    /// Trigger and contact callbacks of the step just taken.
    virtual void DispatchPhysicsCallbacks(World& world) {}
    /// After routines and delayed calls (tweens).
    virtual void AfterRoutines(World& world) {}
    /// After routines: root-motion hook, IK hook, pose write.
    virtual void Animate(World& world, float dt) {}
    /// After late updates and end-of-frame waits (the listener, sound voices).
    virtual void EndFrame(World& world) {}
    /// After deferred destruction.
    virtual void Draw(World& world) {}
    /// Just before an object's components get their destroy hooks.
    virtual void OnObjectDestroying(Object& object) {}
    /// Before and after a scene is unloaded.
    virtual void OnSceneUnloading(World& world) {}
    /// Once a scene built over several frames has been switched on, all of it at once.
    virtual void OnSceneLoaded(World& world) {}
};

}  // namespace eng
