// The animator's evaluation: root motion, target matching, the pose on the bones, IK, and sampling.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/data/method_table.h"
#include "engine/physics/character_capsule.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

// The event stores its number as a float, so the other kinds are derived from it: any non-zero
// number is true, and 2.6 becomes 3 as an Int. The return after the switch covers a value outside
// the enum.
Value ArgumentOf(const ClipEvent& e) {
    switch (e.argument) {
        case EventArgument::None:
            return Value();
        case EventArgument::Bool:
            return Value(e.number != 0);
        case EventArgument::Int:
            return Value(double(std::round(e.number)));
        case EventArgument::Float:
            return Value(e.number);
        case EventArgument::String:
            return Value(e.text);
    }
    return Value();
}

Vec3 Scaled(Vec3 v, Vec3 scale) {
    return Vec3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
}

}  // namespace

// A NaN or infinite step is stopped here, because once added to a state's time it would remain
// there in later updates.
void Animator::Update(float deltaTime) {
    if (!std::isfinite(deltaTime)) {
        log::Error("[Animation] {}: refused a non-finite step", name());
        return;
    }
    Evaluate(deltaTime);
}

// The order matters: times advance first, the graph then yields pose and root motion, the object
// moves, the bones are written, and IK comes last because its world-space goals depend on where
// the object ended up. evaluating_ stays set while the hooks run, so an update called from one of
// them is dropped.
void Animator::Evaluate(float dt) {
    if (evaluating_) {
        log::Warning("[Animation] {}: an update from inside its own evaluation was ignored", name());
        return;
    }
    evaluating_ = true;
    Bind();
    if (!skeleton_.Complete()) skeleton_ = FindSkeleton(object());
    // Only the layers and the target match see the animator's speed. With dt 0.02 and speed 2 they
    // advance by 0.04, while the graph gets 0.02 and the velocity is still distance per real 0.02.
    float step = dt * (std::isfinite(speed) ? speed : 1);
    events_.clear();
    for (int i = 0; i < int(layers_.size()); ++i)
        AdvanceLayer(i, step);
    DriveCurves();

    RootDelta root;
    graph_.Evaluate(dt, *this, pose_, root);
    // Must follow AdvanceLayer, whose new times it compares with the match window, and precede the
    // stored deltas, which have to include its correction.
    ApplyTargetMatch(root, step);
    root_ = root;
    // The position delta is turned into world space here, but the rotation delta stays in the
    // object's own frame and is multiplied on the right when applied.
    deltaPosition_ = transform().TransformVector(root.position);
    deltaRotation_ = root.rotation;
    velocity_ = dt != 0 ? deltaPosition_ / dt : Vec3(0);

    RunRootMotionHooks();
    WritePose(pose_);
    RunIKPass();
    evaluating_ = false;
    // Runs after the flag is cleared, so an event receiver may update the animator again.
    DispatchEvents();
}

void Animator::DispatchEvents() {
    if (events_.empty()) return;
    std::vector<FiredEvent> events;
    // Taking the list away first keeps the loop valid if a receiver triggers another evaluation,
    // which clears events_.
    events.swap(events_);
    for (const FiredEvent& fired : events) {
        const ClipEvent& e = *fired.event;
        if (e.method.empty()) continue;
        Value argument = ArgumentOf(e);
        // Every component that declares the method hears it; the list is copied since a call may add more.
        std::vector<Ref<Component>> receivers;
        for (auto& c : object().components())
            receivers.emplace_back(c.get());
        bool heard = false;
        for (Ref<Component>& receiver : receivers)
            if (Component* c = receiver.Get(); c && HasMethod(*c, e.method)) {
                CallMethod(*c, e.method, argument);
                heard = true;
            }
        if (!heard) Warn("no receiver for the clip event", e.method);
    }
}

// Active hooks take the place of the built-in move: as soon as one exists, applyRootMotion is not
// consulted, and the object stays put unless a hook moves it or calls ApplyBuiltinRootMotion. The
// hooks are gathered before the first call, so a call that changes the component list does not
// disturb the loop.
void Animator::RunRootMotionHooks() {
    std::vector<Ref<Component>>& hooks = scratch_.rootMotionHooks;
    hooks.clear();
    for (auto& c : object().components())
        if ((c->hookBits() & kHookRootMotion) && c->IsActiveAndEnabled()) hooks.emplace_back(c.get());
    if (hooks.empty()) {
        if (applyRootMotion) MoveByRootMotion();
        return;
    }
    for (Ref<Component>& hook : hooks)
        if (Component* c = hook.Get()) c->OnRootMotion();
}

// Applies the deltas of the latest evaluation whatever applyRootMotion says. They are not used up,
// so a second call moves the object again.
void Animator::ApplyBuiltinRootMotion() {
    MoveByRootMotion();
}

void Animator::MoveByRootMotion() {
    if (deltaPosition_ == Vec3(0) && deltaRotation_ == Identity()) return;
    Transform& t = transform();
    // With a character capsule the move goes through it, so that walls and steps have their say.
    CharacterCapsule* capsule = Get<CharacterCapsule>();
    if (capsule && capsule->IsActiveAndEnabled()) {
        // The capsule takes only the translation, so the rotation is set directly. Normalising
        // keeps rounding errors from building up over many frames.
        t.SetRotation(Normalized(t.rotation() * deltaRotation_));
        capsule->Move(deltaPosition_);
        return;
    }
    t.SetPose(t.position() + deltaPosition_, Normalized(t.rotation() * deltaRotation_));
}

void Animator::WritePose(const Pose& pose) {
    // Qualified because the member of the same name hides the free function.
    eng::WritePose(skeleton_, pose);
}

Transform* Animator::GetBone(Bone bone) const {
    return skeleton_[bone];
}

// Positions are in model space, where the root is the origin by definition.
Vec3 Animator::PartInModel(const ModelPose& model, AvatarTarget target) const {
    switch (target) {
        case AvatarTarget::Root:
            return Vec3(0);
        case AvatarTarget::Body:
            return model.position(Bone::Hips);
        case AvatarTarget::LeftFoot:
            return model.position(Bone::LeftFoot);
        case AvatarTarget::RightFoot:
            return model.position(Bone::RightFoot);
        case AvatarTarget::LeftHand:
            return model.position(Bone::LeftHand);
        case AvatarTarget::RightHand:
            return model.position(Bone::RightHand);
    }
    return Vec3(0);
}

Vec3 Animator::TargetPosition(AvatarTarget target) const {
    if (target == AvatarTarget::Root) return transform().position();
    return transform().TransformPoint(PartInModel(ToModel(pose_), target));
}

// Target matching follows layer 0 only, and during a transition the state being entered counts as
// playing. MatchTarget picks its instance in the same way, and the two must agree or a new match
// would be dropped at once. A different serial means another instance plays now, hence nullptr.
const Animator::Instance* Animator::MatchedInstance() const {
    if (layers_.empty()) return nullptr;
    const Layer& l = layers_.front();
    const Instance& playing = l.transitioning ? l.next : l.current;
    return playing.serial == match_.serial ? &playing : nullptr;
}

// Records a match for ApplyTargetMatch to work off during later evaluations; nothing moves here. A
// request is ignored while another match is active or once the playing time has reached the end of
// the window. Start and end are on the same scale as the instance's time, and the weights are
// clamped to 0 to 1.
void Animator::MatchTarget(Vec3 position, Quat rotation, AvatarTarget target, Vec3 positionWeight, float rotationWeight,
                           float start, float end) {
    Bind();
    if (match_.active || layers_.empty()) return;
    if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(positionWeight) || !std::isfinite(start) ||
        !std::isfinite(end)) {
        log::Error("[Animation] {}: refused a target match with a non-finite value", name());
        return;
    }
    const Layer& l = layers_.front();
    const Instance& playing = l.transitioning ? l.next : l.current;
    if (playing.time >= end) return;
    match_ = Match{true,
                   playing.serial,
                   position,
                   Normalized(rotation),
                   target,
                   glm::clamp(positionWeight, Vec3(0), Vec3(1)),
                   Clamp01(rotationWeight),
                   start,
                   end};
}

// With complete set, the remaining position error, scaled by the weight of each axis, is closed in
// one jump straight on the transform. The rotation is left as it is.
void Animator::InterruptMatchTarget(bool complete) {
    if (!match_.active) return;
    match_.active = false;
    if (!complete) return;
    Transform& t = transform();
    Vec3 error = Scaled(match_.position - TargetPosition(match_.target), match_.weight);
    t.SetPosition(t.position() + error);
}

// Bends this step's root motion so that the chosen part reaches the target at the end of the
// window. It predicts where the part would end up unaided, and adds a share of the remaining error
// to root each time.
void Animator::ApplyTargetMatch(RootDelta& root, float dt) {
    if (!match_.active) return;
    const Instance* instance = MatchedInstance();
    if (!instance) {
        match_.active = false;  // The state changed.
        return;
    }
    double t0 = instance->previousTime, t1 = instance->time;
    // Before the window opens, or on a zero or backward step, the match stays pending and root is
    // untouched.
    if (dt <= 0 || t1 <= match_.start) return;

    // Where the part would be at the window's end with the clip's own motion, from where it is going now.
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Quat rotation = t.rotation();
    Vec3 position = t.position() + t.TransformVector(root.position);
    Quat facing = Normalized(rotation * root.rotation);
    bool last = t1 >= match_.end;
    Vec3 predicted;
    // The window ends within this step, so the pose just evaluated is the one to land, and the
    // full remaining error is closed.
    if (last) {
        predicted = position + facing * Scaled(PartInModel(ToModel(pose_), match_.target), scale);
    } else {
        Pose atEnd;
        // Otherwise the state is sampled at the window's end, and the root motion still to come
        // from t1 to there is added on top of this step's.
        SampleInstance(0, instance->state, match_.end, false, clips, atEnd);
        RootDelta rest = InstanceRootMotion(0, instance->state, t1, match_.end, clips);
        Vec3 endPosition = position + facing * Scaled(rest.position, scale);
        facing = Normalized(facing * rest.rotation);
        predicted = endPosition + facing * Scaled(PartInModel(ToModel(atEnd), match_.target), scale);
    }
    double from = std::max(t0, double(match_.start));
    // The share is this step's part of the time left, which spreads the error evenly. For a window
    // from 0.2 to 0.6 in steps of 0.1 the shares are 1/4, 1/3, 1/2 and 1, so an error of 1 is
    // closed by 0.25 each time.
    float share = last ? 1.0f : float((t1 - from) / (match_.end - from));
    Vec3 correction = Scaled(match_.position - predicted, match_.weight) * share;
    // The correction is in world space, but Evaluate will pass root.position through
    // TransformVector, so it is converted back first.
    root.position += t.InverseTransformVector(correction);
    if (match_.rotationWeight > 0) {
        Quat error = Normalized(match_.rotation * glm::inverse(facing));
        Quat turn = Slerp(Identity(), error, share * match_.rotationWeight);
        // The turn is a world rotation, while root.rotation is applied to the right of the
        // object's. Wrapping it in the inverse rotation and the rotation makes the later product
        // equal turn * rotation * root.rotation.
        root.rotation = Normalized(glm::inverse(rotation) * turn * rotation * root.rotation);
    }
    if (last) match_.active = false;
}

// Resets each goal to where the current pose has that limb, in world space, with zero weights. A
// hook therefore has to set its weights again in every evaluation, and one that raises only a
// weight pulls towards the animated place.
void Animator::PrepareGoals() {
    const Transform& t = transform();
    ModelPose model = ToModel(pose_);
    for (int i = 0; i < kIKGoalCount; ++i) {
        LimbChain chain = ChainOf(IKGoal(i));
        Goal& g = goals_[size_t(i)];
        g.position = t.TransformPoint(model.position(chain.end));
        g.rotation = Normalized(t.rotation() * model.rotation(chain.end));
        g.hint = t.TransformPoint(model.position(chain.middle));
        g.positionWeight = g.rotationWeight = g.hintWeight = 0;
    }
    lookAt_ = LookAtWeights{};
    lookAtPosition_ = t.TransformPoint(model.position(Bone::Head) + model.rotation(Bone::Head) * kForward);
}

// Collects the hooks, lets them set goals, then solves once. Without hooks the goals are still
// refreshed, so the getters follow the animation.
void Animator::RunIKPass() {
    std::vector<Ref<Component>>& hooks = scratch_.ikHooks;
    hooks.clear();
    for (auto& c : object().components())
        if ((c->hookBits() & kHookIK) && c->IsActiveAndEnabled()) hooks.emplace_back(c.get());
    PrepareGoals();
    if (hooks.empty()) return;
    int layerCount = std::max(1, int(layers_.size()));
    for (int layer = 0; layer < layerCount; ++layer) {
        // Layer 0 is called whatever its ikPass says. That also serves an animator without layers,
        // for which bound_ is not read here.
        if (layer > 0 && !bound_->layers[size_t(layer)].ikPass) continue;
        for (Ref<Component>& hook : hooks)
            if (Component* c = hook.Get()) c->OnIK(layer);
    }
    // Solving waits until every layer's hooks have run, so a later call overrides an earlier one
    // for the same goal.
    SolveGoals();
    WritePose(pose_);
    // Taken again from the solved pose, so the getters report the result of IK and the weights do
    // not carry over.
    PrepareGoals();
}

void Animator::SolveGoals() {
    const Transform& t = transform();
    Quat toModel = glm::inverse(t.rotation());
    for (int i = 0; i < kIKGoalCount; ++i) {
        const Goal& g = goals_[size_t(i)];
        IKGoal goal = IKGoal(i);
        if (g.positionWeight > 0) {
            Vec3 hint;
            const Vec3* hintPointer = nullptr;
            if (g.hintWeight > 0) {
                // The model pose is computed afresh for each goal, because goals solved before it
                // have already changed pose_. A hint weight of 0.5 aims midway between the
                // animated middle joint and the given hint.
                Vec3 middle = ToModel(pose_).position(ChainOf(goal).middle);
                hint = LerpUnclamped(middle, t.InverseTransformPoint(g.hint), g.hintWeight);
                hintPointer = &hint;
            }
            SolveLimb(pose_, goal, t.InverseTransformPoint(g.position), g.positionWeight, hintPointer);
        }
        // Follows the limb solve, since bending the limb carries its end bone along and would undo
        // a rotation set earlier.
        if (g.rotationWeight > 0) SetEndRotation(pose_, goal, toModel * g.rotation, g.rotationWeight);
    }
    if (lookAt_.weight > 0) SolveLookAt(pose_, t.InverseTransformPoint(lookAtPosition_), lookAt_);
}

// Returns false so that it can stand after a finite check with ||: it logs only for a bad value
// and makes the condition fail.
bool Animator::Refuse(const char* what) const {
    log::Error("[Animation] {}: refused a non-finite {}", name(), what);
    return false;
}

// The whole || expression is the condition of the ?:, so 1.5 becomes 1, while NaN is logged and
// becomes 0.
float Animator::CleanWeight(float weight) const {
    return std::isfinite(weight) || Refuse("IK weight") ? Clamp01(weight) : 0.0f;
}

// World space. A refused value leaves the previous goal in place. Setting goals takes effect from
// within OnIK, as RunIKPass overwrites anything set before it.
void Animator::SetIKPosition(IKGoal goal, Vec3 position) {
    if (IsFinite(position) || Refuse("IK position")) goals_[size_t(goal)].position = position;
}
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
    goals_[size_t(goal)].positionWeight = CleanWeight(weight);
}
void Animator::SetIKRotation(IKGoal goal, Quat rotation) {
    if (IsFinite(rotation) || Refuse("IK rotation")) goals_[size_t(goal)].rotation = Normalized(rotation);
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
    goals_[size_t(goal)].rotationWeight = CleanWeight(weight);
}
void Animator::SetIKHintPosition(IKGoal goal, Vec3 position) {
    if (IsFinite(position) || Refuse("IK hint")) goals_[size_t(goal)].hint = position;
}
void Animator::SetIKHintPositionWeight(IKGoal goal, float weight) {
    goals_[size_t(goal)].hintWeight = CleanWeight(weight);
}
Vec3 Animator::GetIKPosition(IKGoal goal) const {
    return goals_[size_t(goal)].position;
}
Quat Animator::GetIKRotation(IKGoal goal) const {
    return goals_[size_t(goal)].rotation;
}
// Reads 0 after an evaluation, because PrepareGoals clears the weights once the goals are solved.
float Animator::GetIKPositionWeight(IKGoal goal) const {
    return goals_[size_t(goal)].positionWeight;
}
void Animator::SetLookAtPosition(Vec3 position) {
    if (IsFinite(position) || Refuse("look-at position")) lookAtPosition_ = position;
}
void Animator::SetLookAtWeight(float weight, float body, float head, float clamp) {
    lookAt_ = LookAtWeights{CleanWeight(weight), CleanWeight(body), CleanWeight(head), CleanWeight(clamp)};
}

// Samples a state by name without touching the bones or the playing state; out is left unchanged
// on failure. Binding is forced even though the method is const, since the query may come before
// the first update.
bool Animator::SampleState(std::string_view state, float normalizedTime, ModelPose& out, bool withRootMotion,
                           int layer) const {
    const_cast<Animator*>(this)->Bind();
    int index = bound_ ? bound_->StateIndex(layer, state) : -1;
    if (index < 0 || !std::isfinite(normalizedTime)) {
        Warn("cannot sample the state", state);
        return false;
    }
    Pose pose;
    SampleInstance(layer, index, normalizedTime, false, clips, pose);
    out = ToModel(pose);
    if (withRootMotion) {
        // Root motion accumulated from time 0 is applied to all bones, as if the character had
        // started the state at the model's origin.
        RootDelta root = InstanceRootMotion(layer, index, 0, normalizedTime, clips);
        for (int i = 0; i < kBoneCount; ++i) {
            out.positions[size_t(i)] = root.position + root.rotation * out.positions[size_t(i)];
            out.rotations[size_t(i)] = Normalized(root.rotation * out.rotations[size_t(i)]);
        }
    }
    return true;
}

bool Animator::SampleTarget(std::string_view state, float normalizedTime, AvatarTarget target, Vec3& out,
                            bool withRootMotion, int layer) const {
    ModelPose model;
    if (!SampleState(state, normalizedTime, model, withRootMotion, layer)) return false;
    Vec3 part = PartInModel(model, target);
    // PartInModel gives zero for the root, so its travel is fetched separately. The other parts
    // already contain it through SampleState, which has also ensured that bound_ is set.
    if (target == AvatarTarget::Root && withRootMotion) {
        int index = bound_->StateIndex(layer, state);
        part = InstanceRootMotion(layer, index, 0, normalizedTime, clips).position;
    }
    out = transform().TransformPoint(part);
    return true;
}

// Poses the bones directly for one state, leaving pose_, the layers' times and the events alone,
// so the next evaluation writes over it.
bool Animator::ShowState(std::string_view state, float normalizedTime, int layer) {
    Bind();
    int index = bound_ ? bound_->StateIndex(layer, state) : -1;
    if (index < 0 || !std::isfinite(normalizedTime)) {
        Warn("cannot show the state", state);
        return false;
    }
    if (!skeleton_.Complete()) skeleton_ = FindSkeleton(object());
    Pose pose;
    SampleInstance(layer, index, normalizedTime, false, clips, pose);
    WritePose(pose);
    return true;
}

}  // namespace eng
