#pragma once
// Answers geometric questions about a character's surroundings with physics queries: is there an obstacle ahead
// and can it be vaulted, is there a ledge or a drop, where would a jump land, where is a rope anchor. Locomotion,
// climbing and parkour call it when they decide; traversal also casts against its two masks itself. It keeps no
// state between calls apart from its settings and the record of the last jump search.
//
// Position and forward are the object's own (the character's root at its feet, and its facing); up and down are
// the world's. Angles are degrees.

#include <cstdint>
#include <string>
#include <vector>

#include "core/sensing/scan_records.h"
#include "engine/math/bounds.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Camera;
class Layers;
class Object;
class Physics;
class Transform;
}  // namespace eng

namespace QM_Core {
class ICharacter;
}

namespace QM_ThirdPerson {

class EnvironmentScanner : public eng::Component {
public:
    /// A landing place found under a jump arc.
    struct LandableTarget {
        eng::Vec3 position{0};
        float distanceFromStart = 0;  ///< m along the jump direction.
        eng::RaycastHit hit;          ///< The ground there.
        LandableTarget(eng::Vec3 target, eng::RaycastHit hit, float dispFromParabola)
            : position(target), distanceFromStart(dispFromParabola), hit(hit) {}
    };

    // Grappling search
    eng::Vec3 spaceCheckExtendTop{0.4f, 1, 0.4f};         ///< m, half extents of the headroom box.
    eng::Vec3 pathCheckExtend{0.05f, 0.1f, 0.01f};        ///< m, half extents of the path box.
    eng::Vec3 spaceCheckExtendFront{0.05f, 0.4f, 0.05f};  ///< m, half extents of the front-space boxes.
    float capsuleRadius = 1.5f;                           ///< m, sweep radius.
    float minimumHookAngle = 5;                           ///< deg: an anchor this close to the aim is taken at once.

    // Jump search
    bool jumpToTheClosestLedge = false;                 ///< Try the nearest landing place of a level first.
    bool alwaysUsePlayerForward = false;                ///< Search along the facing whatever direction is asked.
    eng::Vec2 boxCastRange{0.1f, 1.2f};                 ///< m, half width of the arc casts at the start and after 1 s.
    eng::Vec3 parabolaBoxCastHalf{0.1f, 0.01f, 0.01f};  ///< m, half extents of the arc casts.
    eng::Vec3 downwardBoxCastHalf{0.1f, 0.01f, 0.2f};   ///< m, half extents of the ground casts.
    /// The character on the same object, found when enabled: its gravity shapes the jump arc.
    eng::Ref<QM_Core::ICharacter> player;

    // Record of the last successful jump search, for inspection and drawing.
    eng::Vec3 lastMoveDir{0};
    std::vector<eng::Vec3> lastPrabola;
    std::vector<eng::Vec3> lastDetectedPoints;
    eng::Vec3 lastTargetPos{0};
    eng::RaycastHit lastHit;
    eng::Ref<eng::Transform> jumpTarget;  ///< The ground under the last arc sample whose wide ground cast hit.

    // Swing search
    float s_minimumHookAngle = 5;   ///< deg
    eng::Ref<eng::Camera> _camera;  ///< Aim of the swing search; the main camera on first use.

    // Obstacles and ledges
    float heightRayLength = 4;        ///< m, reach of the ceiling ray and the top casts.
    float obstacleCheckRange = 0.7f;  ///< m, reach of the forward cast.
    float ledgeHeightThreshold = 1;   ///< m; a drop of twice this is a ledge.

    EnvironmentScanner();
    void Describe(eng::Fields& f) override;
    void OnEnable() override;

    // Layer masks
    uint32_t GrapplingLedgeLayer() const { return grapplingLedgeLayer_; }
    void SetGrapplingLedgeLayer(uint32_t mask) { grapplingLedgeLayer_ = mask; }
    uint32_t SwingLedgeLayer() const { return swingLedgeLayer_; }
    void SetSwingLedgeLayer(uint32_t mask) { swingLedgeLayer_ = mask; }
    /// Ground, walls and obstacles; the "Ledge" layer joins it when enabled.
    uint32_t ObstacleLayer() const { return obstacleLayer_; }
    void SetObstacleLayer(uint32_t mask) { obstacleLayer_ = mask; }
    /// Climbable ledges; when enabled without the "Ledge" layer it becomes that layer alone.
    uint32_t LedgeLayer() const { return ledgeLayer_; }
    void SetLedgeLayer(uint32_t mask) { ledgeLayer_ = mask; }
    float MinJumpDistance() const { return minJumpDistance_; }
    void SetMinJumpDistance(float metres) { minJumpDistance_ = metres; }

    /// A wall ahead (forwardOriginOffset m above the feet), and with performHeightCheck its top, the room on it,
    /// ground beyond it, and the far end of the top at the same height.
    ObstacleHitData ObstacleCheck(bool performHeightCheck = true, float forwardOriginOffset = 1);
    /// Whether the ground drops away in moveDir (the facing when zero) by twice the threshold or more.
    bool LedgeCheck(eng::Vec3 moveDir, LedgeData& ledgeData);
    /// The ledge in front of the head in jumpDir (the facing when zero), or nullptr.
    eng::Transform* ClimbLedgeCheck(eng::Vec3 jumpDir);
    /// A ledge in dir between 1 and 3.1 m above the feet; false for a zero dir.
    bool ClimbLedgeCheck(eng::Vec3 dir, ClimbLedgeData& climbLedgeData);
    /// A ledge just below the edge in front, found looking back; it follows the facing, not moveDir.
    bool DropLedgeCheck(eng::Vec3 moveDir, ClimbLedgeData& climbLedgeData);

    /// The best place to land a jump along jumpDir at forwardSpeed m/s, jumpHeight m high, or a ledge met on the
    /// way; checkClimb looks for ledges higher along the arc.
    JumpData FindPointToJump(eng::Vec3 jumpDir, float forwardSpeed, float jumpHeight, bool checkClimb);
    /// m: the apex used to judge a jump over that displacement.
    static float getJumpHeight(float displacementY, eng::Vec3 displacementXZ);
    /// The swing anchor ahead and above, within maxDistance m of the rope hold and farther than minDistance.
    SwingData GetSwingLedgeData(float maxDistance, float minDistance, eng::Transform& ropeHoldPoint, bool debug);
    /// The grappling hook's point along the camera's aim: a roof edge on GrapplingLedgeLayer with a top to stand
    /// on, a free path, room in front and above, farther than minDistance and within maxDistance of the rope start.
    GrapplingData GetGrapplingLedgeData(float maxDistance, float minDistance, eng::Transform& ropeStartPoint,
                                        bool debug);
    /// Of the candidate anchors (not empty), the first within minimumHookAngle of the aim, else the best aligned.
    eng::Vec3 GetAccurateHookPosition(eng::Vec3 origin, eng::Vec3 direction,
                                      const std::vector<eng::Vec3>& hookPositions) const;
    eng::Vec3 s_GetAccurateHookPosition(eng::Vec3 origin, eng::Vec3 direction,
                                        const std::vector<eng::Vec3>& hookPositions) const;

    // Debug drawing
    void ShowParabola(const std::vector<eng::Vec3>& parabola, eng::Vec3 moveDir);
    void DrawAxis(eng::Vec3 pos, float r, eng::Color color);
    /// delay: seconds the lines stay.
    void DrawBounds(const eng::Bounds& bounds, float delay);

    /// "Default, Ledge": the names of the mask's layers, lowest first.
    static std::string GetLayerMaskNames(const eng::Layers& layers, uint32_t mask);
    static eng::Object* clone(eng::Object* object) { return object; }

private:
    eng::Physics& physics() const;
    /// m/s², negative: the character's, or the world's on an object that is no character.
    float Gravity() const;
    eng::Vec3 Position() const;
    eng::Vec3 Forward() const;
    /// Whether the tried candidate cannot be reached or stood on.
    bool IsUnreachable(const LandableTarget& candidate);
    void FillLandingPoint(JumpData& data, const LandableTarget& target, eng::Vec3 jumpDir);
    static float AngleBetween(eng::Vec3 a, eng::Vec3 b);
    static eng::Vec3 DirectionOrForward(eng::Vec3 direction, eng::Vec3 forward);

    uint32_t grapplingLedgeLayer_ = 1u << 0;
    float minJumpDistance_ = 0.8f;  ///< m
    uint32_t swingLedgeLayer_ = 1u << 0;
    uint32_t obstacleLayer_ = 1u << 0;
    uint32_t ledgeLayer_ = 1u << 0;
};

}  // namespace QM_ThirdPerson
