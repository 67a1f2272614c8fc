#pragma once
// Every walker of the pool carries one: its identity, walk speed and place across the walkway, its behaviours,
// the events its two triggers and its body raise, the greeting when the player comes close, and the hand-over to
// its ragdoll. The body moves by the animation's stride and turns by the animator's "Angle".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {
class Sound;
}
class ColliderTriggerEvents;

namespace eng {
class Animator;
class Collider;
class RigidBody;
struct Contact;
}  // namespace eng

namespace Trov::UrbanSystem::Internal {
class VisibilityScript;
}

namespace Trov::PedestrianSystem {

class PedestrianBehaviour;
class PedestrianRagDoll;

class Pedestrian : public eng::Component {
public:
    OpenWorldZorv::Sound* GreetingSound = nullptr;
    PedestrianTypes _type = PedestrianTypes::Normal;
    float _minWalkSpeed = 0.4f;  ///< Of the animator's "Speed"; 0.5 is a plain walk.
    float _maxWalkSpeed = 0.6f;
    bool _hasRagdoll = false;
    std::string _ragDollPrefab;  ///< Template of the ragdoll copy.
    eng::Ref<UrbanSystem::Internal::VisibilityScript> _visibilityScript;
    eng::Ref<ColliderTriggerEvents> _obstacleCollider;
    eng::Ref<ColliderTriggerEvents> _playerCollider;
    float turnRate = 2.5f;    ///< 1/s: deg a second turned for each deg of "Angle".
    float stepHeight = 0.4f;  ///< m: kerbs and steps up to this are walked onto.
    float footReach = 0.3f;   ///< m ahead of the body where the ground is felt for.

    int PedestrianIndex = Internal::PedestrianSystemConstants::INVALID_PEDESTRIAN_INDEX;
    bool Excluded = false;
    bool IsActive = false;
    bool RagDollIsActive = false;
    bool HasExternalWaypointSelectionMethod = false;
    float WalkSpeed = 0;
    float Offset = 0;  ///< -1..1 across the walkway.
    PedestrianBehaviour* CurrentBehaviour = nullptr;

    Pedestrian();
    ~Pedestrian() override;

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRootMotion() override;
    void OnContactEnter(const eng::Contact& contact) override;

    Pedestrian* Initialize(uint32_t buildingLayers, uint32_t obstacleLayers, uint32_t playerLayers, int index,
                           bool excluded, std::vector<std::unique_ptr<PedestrianBehaviour>> behaviours);
    /// What the walker stands on and follows up and down kerbs; without it the body only falls.
    void SetGroundLayers(uint32_t mask) { _groundLayers = mask; }
    void ActivatePedestrian(eng::Vec3 position, eng::Quat rotation);
    void DeactivatePedestrian();
    void InstantiateRagDoll();
    eng::Vec3 GetRagDollPosition() const;
    eng::RigidBody* GetRigidBody() const;
    bool CanBeRemoved() const;

    void ColliderRemoved(const std::vector<eng::Collider*>& colliders);
    void TriggerColliderRemoved();
    void SloWDown(float newSpeed, float timeToSlowDown);
    void ResetWalkSpeed();

    void SetPedestrianBehaviours(std::vector<std::unique_ptr<PedestrianBehaviour>> behaviours);
    void StartBehavior(const std::string& name);
    void StopBehaviour(const std::string& name);
    PedestrianBehaviour* GetBehaviour(const std::string& name) const;
    const std::vector<std::unique_ptr<PedestrianBehaviour>>& behaviours() const { return behaviourList_; }
    void SelectBehaviour();
    void ExecuteBehaviour(float turnAngle);

    void HandleObstacleTriggerEnter(eng::Collider* other);
    void HandleObstacleTriggerStay(eng::Collider* other);
    void HandleObstacleTriggerExit(eng::Collider* other);
    void HandlePlayerTriggerEnter(eng::Collider* other);
    void HandlePlayerTriggerExit(eng::Collider* other);

    const std::vector<eng::Collider*>& obstacles() const { return _obstacles; }
    bool playerInRange() const { return _playerInRange; }
    float originalSpeed() const { return _originalSpeed; }
    eng::Animator* animator();

private:
    bool InMask(const eng::Collider& c, uint32_t mask) const;
    /// The walker's own body (and its bone bodies) is never its obstacle.
    bool IsOwn(const eng::Collider& c) const;
    /// The moving kind of what sits on the walker's own layer without being a walker.
    ObstacleTypes ClassifyStrayOnOwnLayer(const eng::Collider& c) const;
    bool Classify(const eng::Collider& c, ObstacleTypes& type) const;
    static Pedestrian* PedestrianOf(const eng::Collider& c);

    float _originalSpeed = 0;
    std::map<std::string, PedestrianBehaviour*> _possibleBehaviours;
    std::vector<std::unique_ptr<PedestrianBehaviour>> behaviourList_;
    std::vector<eng::Ref<eng::Collider>> _allColliders;
    std::vector<eng::Collider*> _obstacles;
    /// The height of the ground under and just ahead of `position`; false when there is none within a step.
    bool GroundHeight(eng::Vec3 position, eng::Vec3 ahead, float& height) const;

    uint32_t _buildingLayers = 0, _obstacleLayers = 0, _playerLayers = 0, _groundLayers = 0;
    eng::Ref<eng::Object> ragDoll_;
    PedestrianRagDoll* _ragDollComponent = nullptr;
    bool _playerInRange = false;
    eng::Ref<eng::Object> greetedPlayer_;  ///< Whose coming made the walker stop and wave.
    eng::Animator* animator_ = nullptr;
};

}  // namespace Trov::PedestrianSystem
