#pragma once
// Turns a list of bones into jointed bodies. Kinematic, the bodies follow the bones as animation moves them;
// dynamic, they fall and write their poses back to the bones. Each bone gets a capsule, a body and (but for the
// root) a ball joint to its parent bone's body, all on the bone's own object.

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {

class Transform;
class RigidBody;

struct RagdollBone {
    Ref<Transform> bone;
    int parent = -1;        ///< Index in the list of the bone it hangs from; -1 for the root.
    Vec3 axis{0, 1, 0};     ///< Along the limb, in the bone's space; the capsule starts at the bone's origin.
    float length = 0.3f;    ///< m.
    float radius = 0.07f;   ///< m.
    float mass = 3;         ///< kg.
    float swingLimit = 50;  ///< Degrees.
    float twistLimit = 25;  ///< Degrees.

    void Describe(Fields& fields);
};

class Ragdoll : public Component {
public:
    std::vector<RagdollBone> bones;
    bool startDynamic = false;

    void Describe(Fields& fields) override;
    void OnStart() override;

    /// Builds the bodies now if the bones were given after start.
    void Build();
    bool built() const { return built_; }
    /// Dynamic: the bones fall; otherwise they follow their transforms again.
    void SetDynamic(bool dynamic);
    bool dynamic() const { return dynamic_; }
    /// The body of bone i, or nullptr.
    RigidBody* body(int i) const;

private:
    void IgnoreEachOther();

    std::vector<Ref<RigidBody>> bodies_;
    bool built_ = false;
    bool dynamic_ = false;
};

}  // namespace eng
