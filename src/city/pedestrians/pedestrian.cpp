/*
 * Runs one pooled walker from set-up through repeated use. Initialize is called first and fixes
 * its index, masks, ragdoll and behaviours; ActivatePedestrian and DeactivatePedestrian then
 * bracket each appearance. While it is out, ExecuteBehaviour picks the behaviour to run and hands
 * it the walk speed, and OnRootMotion turns the animator's stride into movement. The trigger and
 * contact handlers sort what they meet by layer and raise it on the event hub under the walker's
 * index. WalkSpeed is shared: greeting and slowing down change it, and _originalSpeed is what it
 * returns to.
 */
#include "city/pedestrians/pedestrian.h"

#include <algorithm>

#include "city/pedestrians/api.h"
#include "city/pedestrians/behaviours/pedestrian_behaviour.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_rag_doll.h"
#include "city/visibility_script.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "core/player/player_controller.h"
#include "engine/animation/animator.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "services/ui/collider_trigger_events.h"

namespace Trov::PedestrianSystem {

namespace {
eng::ComponentRegistration<Pedestrian> registration("Pedestrian");

constexpr float kLift = 0.1f;  // m above the waypoint, so that the body settles onto the walkway.

}  // namespace

Pedestrian::Pedestrian() = default;
Pedestrian::~Pedestrian() = default;

void Pedestrian::Describe(eng::Fields& f) {
    f("GreetingSound", GreetingSound);
    f("type", _type);
    f("minWalkSpeed", _minWalkSpeed, {.min = 0});
    f("maxWalkSpeed", _maxWalkSpeed, {.min = 0});
    f("hasRagdoll", _hasRagdoll);
    f("ragDollPrefab", _ragDollPrefab);
    f("visibilityScript", _visibilityScript);
    f("obstacleCollider", _obstacleCollider);
    f("playerCollider", _playerCollider);
    f("turnRate", turnRate, {.unit = "1/s", .min = 0});
    // This and Offset are drawn afresh at each activation, so loaded values last only until then.
    f("WalkSpeed", WalkSpeed);
    f("Offset", Offset, {.min = -1, .max = 1});
}

void Pedestrian::OnEnable() {
    if (ColliderTriggerEvents* o = _obstacleCollider.Get()) {
        o->OnTriggerEntered.Add(this, &Pedestrian::HandleObstacleTriggerEnter);
        o->OnTriggerExited.Add(this, &Pedestrian::HandleObstacleTriggerExit);
        o->OnTriggerStayed.Add(this, &Pedestrian::HandleObstacleTriggerStay);
    }
    if (ColliderTriggerEvents* p = _playerCollider.Get()) {
        p->OnTriggerEntered.Add(this, &Pedestrian::HandlePlayerTriggerEnter);
        p->OnTriggerExited.Add(this, &Pedestrian::HandlePlayerTriggerExit);
    }
}

// Must mirror OnEnable pair for pair: the walker is switched off and on as it is reused, and a
// handler left behind would be added a second time.
void Pedestrian::OnDisable() {
    if (ColliderTriggerEvents* o = _obstacleCollider.Get()) {
        o->OnTriggerEntered.Remove(this, &Pedestrian::HandleObstacleTriggerEnter);
        o->OnTriggerExited.Remove(this, &Pedestrian::HandleObstacleTriggerExit);
        o->OnTriggerStayed.Remove(this, &Pedestrian::HandleObstacleTriggerStay);
    }
    if (ColliderTriggerEvents* p = _playerCollider.Get()) {
        p->OnTriggerEntered.Remove(this, &Pedestrian::HandlePlayerTriggerEnter);
        p->OnTriggerExited.Remove(this, &Pedestrian::HandlePlayerTriggerExit);
    }
}

void Pedestrian::OnDestroy() {
    for (auto& b : behaviourList_)
        b->OnDestroy();
}

// Looked up on first use and then kept; while none is found, each call searches again.
eng::Animator* Pedestrian::animator() {
    if (!animator_) animator_ = object().GetInChildren<eng::Animator>(true);
    return animator_;
}

void Pedestrian::OnRootMotion() {
    eng::Animator* a = animator();
    if (!a) return;
    eng::Vec3 step = a->deltaPosition();
    step.y = 0;  // The body keeps to the ground by its own weight.
    float dt = world().time().deltaTime;
    float angle = a->GetFloat(Internal::PedestrianSystemConstants::AnimatorAngleID);
    // Turns by a share of the remaining angle and never past it. At turnRate 2.5, an angle of 40
    // and a step of 0.02 s the turn is 2 degrees; a step of 0.5 s would ask for 50 and is held to
    // 40.
    float turn = std::clamp(turnRate * angle * dt, -std::fabs(angle), std::fabs(angle));
    eng::Transform& t = transform();
    eng::Vec3 next = t.position() + step;
    float ground = 0;
    eng::Vec3 ahead = eng::Normalized(eng::Vec3(step.x, 0, step.z)) * footReach;
    // Only higher ground sets the height directly; going down is left to gravity.
    bool stepUp = GroundHeight(next, ahead, ground) && ground > next.y;
    if (stepUp) next.y = ground;
    // The stride alone carries the walker: a shove moves it once, and leaves it no speed to slide on with.
    if (eng::RigidBody* body = GetRigidBody()) {
        eng::Vec3 v = body->velocity();
        // On a step up a falling speed is cut to zero, so -1.2 becomes 0 while 0.5 stays, or the
        // body would be driven back into the step. Otherwise the vertical speed is kept.
        body->SetVelocity(eng::Vec3(0, stepUp ? std::max(v.y, 0.0f) : v.y, 0));
    }
    t.SetPose(next, eng::AngleAxis(turn, eng::kUp) * a->deltaRotation() * t.rotation());
}

// Casts down from stepHeight above each of the two points, over twice that length. With 0.4 and a
// position at height 1.0, ground between 1.4 and 0.6 is found. The higher hit wins, so a kerb
// counts before the body reaches it. Without ground layers it reports none, and height is left
// untouched.
bool Pedestrian::GroundHeight(eng::Vec3 position, eng::Vec3 ahead, float& height) const {
    eng::Physics* physics = _groundLayers ? world().module<eng::Physics>() : nullptr;
    if (!physics) return false;
    bool found = false;
    for (eng::Vec3 probe : {position, position + ahead}) {
        eng::RaycastHit hit;
        if (physics->Raycast(probe + eng::Vec3(0, stepHeight, 0), eng::Vec3(0, -1, 0), hit, stepHeight * 2,
                             _groundLayers)) {
            height = found ? std::max(height, hit.point.y) : hit.point.y;
            found = true;
        }
    }
    return found;
}

Pedestrian* Pedestrian::Initialize(uint32_t buildingLayers, uint32_t obstacleLayers, uint32_t playerLayers, int index,
                                   bool excluded, std::vector<std::unique_ptr<PedestrianBehaviour>> behaviours) {
    PedestrianIndex = index;
    object().SetName(object().name() + std::to_string(index));
    Excluded = excluded;
    _buildingLayers = buildingLayers;
    _obstacleLayers = obstacleLayers;
    _playerLayers = playerLayers;

    // These references let TriggerColliderRemoved name every collider of the walker, the ragdoll's
    // included; a collider destroyed since is skipped there.
    std::vector<eng::Collider*> colliders;
    object().GetAllInChildren(colliders, true);
    for (eng::Collider* c : colliders)
        _allColliders.emplace_back(c);

    if (_hasRagdoll) {
        eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
        // The copy becomes a sibling, not a child, so it can stay active while the walker's own
        // object is switched off.
        eng::Object* copy = content ? content->Instantiate(_ragDollPrefab, object().parent()) : nullptr;
        if (copy) {
            ragDoll_.Reset(copy);
            _ragDollComponent = &copy->Add<PedestrianRagDoll>();
            _ragDollComponent->Initialize();
            copy->SetActive(false);
            std::vector<eng::Collider*> more;
            copy->GetAllInChildren(more, true);
            for (eng::Collider* c : more)
                _allColliders.emplace_back(c);
        }
    }
    // Comes last because each behaviour is initialised with PedestrianIndex, which must be set by
    // then.
    SetPedestrianBehaviours(std::move(behaviours));
    return this;
}

void Pedestrian::ActivatePedestrian(eng::Vec3 position, eng::Quat rotation) {
    eng::Random& random = world().random("walkers");
    // Both draws come from the shared "walkers" stream, so adding or reordering one shifts the
    // values that later walkers get.
    Offset = random.Range(-1.0f, 1.0f);
    WalkSpeed = _originalSpeed = random.Range(_minWalkSpeed, _maxWalkSpeed);
    transform().SetPose(position + eng::Vec3(0, kLift, 0), rotation);
    if (eng::RigidBody* body = GetRigidBody()) body->SetVelocity(eng::Vec3(0));
    // The behaviour is chosen while the object is still off and IsActive unset, so listeners to
    // the behaviour change must not expect an active walker.
    SelectBehaviour();
    object().SetActive(true);
    IsActive = true;
}

// Undoes everything a use may have left behind, since the same object is activated again later. It
// also ends the ragdoll phase, as InstantiateRagDoll leaves RagDollIsActive set.
void Pedestrian::DeactivatePedestrian() {
    IsActive = false;
    // Announced before the object goes inactive, for others that may still hold these colliders.
    TriggerColliderRemoved();
    CurrentBehaviour = nullptr;
    RagDollIsActive = false;
    for (auto& b : behaviourList_)
        b->ResetBehaviour();
    // Emptied without raising exit events; the behaviours have just been reset.
    _obstacles.clear();
    // A walker taken back while greeting must not come back stopped and waving.
    if (_playerInRange) {
        _playerInRange = false;
        greetedPlayer_.Reset();
        WalkSpeed = _originalSpeed;
        if (eng::Animator* a = animator()) a->SetBool("HandWave", false);
    }
    if (_hasRagdoll && ragDoll_) {
        ragDoll_->SetActive(false);
        if (_ragDollComponent) _ragDollComponent->ResetRagDoll();
    }
    if (auto* v = _visibilityScript.Get()) v->Reset();
    object().SetActive(false);
}

// Swaps the walker for its ragdoll in the same pose. IsActive stays as it was, so from here
// RagDollIsActive tells the two states apart until the walker is deactivated.
void Pedestrian::InstantiateRagDoll() {
    if (!_hasRagdoll || !ragDoll_) {
        eng::log::Warning("RagDoll not found on pedestrian {}", name());
        return;
    }
    ragDoll_->transform().SetPose(transform().position(), transform().rotation());
    ragDoll_->SetActive(true);
    object().SetActive(false);
    RagDollIsActive = true;
    TriggerColliderRemoved();
    Events::TriggerPedestrianRemovedEvent(PedestrianIndex);
}

eng::Vec3 Pedestrian::GetRagDollPosition() const {
    return _ragDollComponent ? _ragDollComponent->GetPosition() : transform().position();
}

eng::RigidBody* Pedestrian::GetRigidBody() const {
    return object().Get<eng::RigidBody>();
}

// A walker without a visibility script can be removed at any time.
bool Pedestrian::CanBeRemoved() const {
    auto* v = _visibilityScript.Get();
    return !v || v->IsNotInView();
}

// Does nothing until the API is initialised, which also covers a walker deactivated early.
void Pedestrian::TriggerColliderRemoved() {
    if (!API::IsInitialized()) return;
    std::vector<eng::Collider*> colliders;
    for (auto& c : _allColliders)
        if (c) colliders.push_back(c.Get());
    API::TriggerColliderRemovedEvent(colliders);
}

void Pedestrian::ColliderRemoved(const std::vector<eng::Collider*>& colliders) {
    // Collected first because the exit handler erases from _obstacles, which would break a loop
    // over it. A collider listed twice is collected twice and so leaves twice.
    std::vector<eng::Collider*> gone;
    for (eng::Collider* c : _obstacles)
        if (std::find(colliders.begin(), colliders.end(), c) != colliders.end()) gone.push_back(c);
    for (eng::Collider* c : gone)
        HandleObstacleTriggerExit(c);
}

void Pedestrian::SloWDown(float newSpeed, float timeToSlowDown) {
    WalkSpeed = newSpeed;
    // The delayed call restores the speed drawn at activation, not the one in force when the
    // slowing began.
    CallLater("ResetWalkSpeed", timeToSlowDown, &Pedestrian::ResetWalkSpeed);
}

void Pedestrian::ResetWalkSpeed() {
    WalkSpeed = _originalSpeed;
}

// Replaces the whole set and takes ownership. An empty list is refused and the old set stays in
// use. Order matters: SelectBehaviour tries them from first to last.
void Pedestrian::SetPedestrianBehaviours(std::vector<std::unique_ptr<PedestrianBehaviour>> behaviours) {
    if (behaviours.empty()) {
        GameDebugZorv::LogError("Behaviours list has no elements");
        return;
    }
    // Cleared before the old behaviours are freed, or it would point at a dead one.
    CurrentBehaviour = nullptr;
    for (auto& b : behaviourList_)
        b->OnDestroy();
    behaviourList_.clear();
    _possibleBehaviours.clear();
    eng::Animator* a = animator();
    for (auto& b : behaviours) {
        // The first of a name wins and later ones are dropped. Names A, B, A, C leave A, B and C
        // with positions 0, 1 and 2, so the number given to Initialize matches the place in the
        // list.
        if (_possibleBehaviours.count(b->Name)) continue;
        b->Initialize(a, PedestrianIndex, int(behaviourList_.size()));
        // The plain pointer stays valid after the move below, because only the owning pointer
        // moves and not the behaviour itself.
        _possibleBehaviours[b->Name] = b.get();
        behaviourList_.push_back(std::move(b));
    }
}

// The result belongs to the walker and dies when SetPedestrianBehaviours next replaces the set.
PedestrianBehaviour* Pedestrian::GetBehaviour(const std::string& name) const {
    auto it = _possibleBehaviours.find(name);
    if (it == _possibleBehaviours.end()) {
        eng::log::Warning("Behaviour {} not found on pedestrian index {}", name, PedestrianIndex);
        return nullptr;
    }
    return it->second;
}

void Pedestrian::StartBehavior(const std::string& name) {
    if (PedestrianBehaviour* b = GetBehaviour(name)) b->Start();
}

void Pedestrian::StopBehaviour(const std::string& name) {
    if (PedestrianBehaviour* b = GetBehaviour(name)) b->Stop();
}

// The first behaviour able to run wins, so an earlier one takes over from a later one as soon as
// it can. If none can, the current one stays.
void Pedestrian::SelectBehaviour() {
    for (auto& b : behaviourList_) {
        if (!b->CanRun()) continue;
        // A current behaviour that has stopped running but can run again falls through: it is
        // deactivated, activated anew and announced again.
        if (b.get() == CurrentBehaviour && b->IsRunning()) return;
        if (CurrentBehaviour) CurrentBehaviour->DeactivateBehaviour();
        CurrentBehaviour = b.get();
        CurrentBehaviour->ActivateBehaviour();
        Events::TriggerBehaviourChangedEvent(PedestrianIndex, CurrentBehaviour);
        return;
    }
}

void Pedestrian::ExecuteBehaviour(float turnAngle) {
    // The player's hero can vanish without leaving the trigger (into a car, or moved away): that is a leaving.
    if (_playerInRange) {
        if (!greetedPlayer_ || !greetedPlayer_->activeInHierarchy()) {
            _playerInRange = false;
            greetedPlayer_.Reset();
            WalkSpeed = _originalSpeed;
            if (eng::Animator* a = animator()) a->SetBool("HandWave", false);
        }
    }
    // Follows the greeting check, so a walker whose player has vanished moves at its restored
    // speed in this same call.
    SelectBehaviour();
    if (CurrentBehaviour) CurrentBehaviour->Execute(turnAngle, WalkSpeed);
}

bool Pedestrian::InMask(const eng::Collider& c, uint32_t mask) const {
    int layer = c.object().layer();
    // The range check comes first because shifting a 32-bit value by 32 or more is undefined.
    // Layer 9 tests bit 0x200.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Goes through the rigid body, since the collider may sit on a child object while the walker is on
// the body's own object.
Pedestrian* Pedestrian::PedestrianOf(const eng::Collider& c) {
    eng::RigidBody* body = c.attachedRigidBody();
    return body ? body->object().Get<Pedestrian>() : nullptr;
}

ObstacleTypes Pedestrian::ClassifyStrayOnOwnLayer(const eng::Collider& c) const {
    eng::RigidBody* body = c.attachedRigidBody();
    // A body at rest counts as static, as does a collider with no body.
    bool moving = body && eng::SqrLength(body->velocity()) > 0;
    return moving ? ObstacleTypes::DynamicObject : ObstacleTypes::StaticObject;
}

// The masks are tried in this order, so a layer listed both as building and as obstacle counts as
// static. When none matches, type is left unset and must not be read.
bool Pedestrian::Classify(const eng::Collider& c, ObstacleTypes& type) const {
    if (InMask(c, _buildingLayers)) {
        type = ObstacleTypes::StaticObject;
        return true;
    }
    if (InMask(c, _obstacleLayers)) {
        type = ObstacleTypes::DynamicObject;
        return true;
    }
    if (InMask(c, _playerLayers)) {
        type = ObstacleTypes::Player;
        return true;
    }
    return false;
}

bool Pedestrian::IsOwn(const eng::Collider& c) const {
    eng::RigidBody* body = GetRigidBody();
    return body && c.attachedRigidBody() == body;
}

void Pedestrian::HandleObstacleTriggerEnter(eng::Collider* other) {
    if (!other || other->isTrigger || IsOwn(*other)) return;
    // Recorded before it is classified, so the list also holds colliders for which no event is
    // raised.
    _obstacles.push_back(other);
    // The walker's own layer is checked before the masks, so another walker is reported as such
    // even if that layer is in one of them.
    if (other->object().layer() == object().layer()) {
        if (Pedestrian* p = PedestrianOf(*other)) {
            Events::OnPedestrianTriggerEnter.Raise(PedestrianIndex, p);
            return;
        }
        eng::log::Warning("{} is on the wrong layer. Only pedestrians should be on this layer", name());
        Events::OnObjectTriggerEnter.Raise(PedestrianIndex, other, ClassifyStrayOnOwnLayer(*other));
        return;
    }
    ObstacleTypes type;
    if (Classify(*other, type)) Events::OnObjectTriggerEnter.Raise(PedestrianIndex, other, type);
}

// Sorts as the enter handler does but leaves _obstacles alone.
void Pedestrian::HandleObstacleTriggerStay(eng::Collider* other) {
    if (!other || other->isTrigger || IsOwn(*other)) return;
    if (other->object().layer() == object().layer()) {
        if (Pedestrian* p = PedestrianOf(*other)) {
            Events::OnPedestrianTriggerStay.Raise(PedestrianIndex, p, other);
            return;
        }
        eng::log::Warning("{} is on the wrong layer. Only pedestrians should be on this layer", name());
        Events::OnObjectTriggerStay.Raise(PedestrianIndex, other, ClassifyStrayOnOwnLayer(*other));
        return;
    }
    ObstacleTypes type;
    if (Classify(*other, type)) Events::OnObjectTriggerStay.Raise(PedestrianIndex, other, type);
}

void Pedestrian::HandleObstacleTriggerExit(eng::Collider* other) {
    if (!other || other->isTrigger || IsOwn(*other)) return;
    auto it = std::find(_obstacles.begin(), _obstacles.end(), other);
    // Erases one entry, to match one enter, and does so before the event, so listeners reading
    // obstacles() see what remains.
    if (it != _obstacles.end()) _obstacles.erase(it);
    if (other->object().layer() == object().layer()) {
        if (Pedestrian* p = PedestrianOf(*other)) {
            Events::OnPedestrianTriggerExit.Raise(PedestrianIndex, p);
            return;
        }
        Events::OnObjectTriggerExit.Raise(PedestrianIndex);
        return;
    }
    ObstacleTypes type;
    if (Classify(*other, type)) Events::OnObjectTriggerExit.Raise(PedestrianIndex);
}

void Pedestrian::OnContactEnter(const eng::Contact& contact) {
    const eng::Collider* other = contact.otherCollider;
    if (!other) return;
    ObstacleTypes type;
    // Everything on the walker's own layer counts as a pedestrian here, without the check for a
    // walker component that the trigger handlers make.
    if (other->object().layer() == object().layer())
        type = ObstacleTypes::Pedestrian;
    else if (!Classify(*other, type))
        return;
    Events::OnCollisionEnter.Raise(PedestrianIndex, &contact, type);
}

void Pedestrian::HandlePlayerTriggerEnter(eng::Collider* other) {
    // One player is greeted at a time; another who comes meanwhile is ignored.
    if (_playerInRange || !other) return;
    if (!other->object().Get<QM_Core::PlayerController>()) return;
    greetedPlayer_.Reset(&other->object());
    // Stopping and waving need both a sound manager and a greeting sound. Without them the walker
    // keeps its speed, yet the player still counts as in range.
    if (auto* sounds = OpenWorldZorv::SoundManagerZorv::Instance(); sounds && GreetingSound) {
        WalkSpeed = 0;
        if (eng::Animator* a = animator()) a->SetBool("HandWave", true);
        sounds->PlaySound(GreetingSound, transform().position(), true);
    }
    _playerInRange = true;
    GameDebugZorv::LogError("Pedestrian Player Detect");
}

void Pedestrian::HandlePlayerTriggerExit(eng::Collider* other) {
    // Ignored when no greeting is open, for instance after ExecuteBehaviour has already ended it
    // because the player vanished.
    if (!_playerInRange || !other) return;
    if (!other->object().GetInParent<QM_Core::PlayerController>(true)) return;
    _playerInRange = false;
    greetedPlayer_.Reset();
    WalkSpeed = _originalSpeed;
    if (eng::Animator* a = animator()) a->SetBool("HandWave", false);
    GameDebugZorv::LogError("Pedestrian Player Remove");
}

}  // namespace Trov::PedestrianSystem
