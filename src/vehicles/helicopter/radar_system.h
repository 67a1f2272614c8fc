#pragma once
// The helicopter's radar: icons of tracked things on a small round view that turns with the craft, with a cone
// for the way the camera looks. A view from straight above each tracked thing decides whether it is in range and
// where its icon goes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiImage;
class UiRect;
}  // namespace eng

namespace Skarn {

class RadarItem;

enum class RadarTargetType : int32_t { Rock = 0, Building = 1, Collactable_Ammo = 2, Collactable_Gas = 3, Enemy = 4 };
constexpr auto EnumNames(RadarTargetType) {
    return eng::NameList("Rock", "Building", "Collactable_Ammo", "Collactable_Gas", "Enemy");
}

/// One kind's icon: rich text of the icon font, such as "<color=#ff5a4a><icon=target></color>".
struct RadarTypeInfo {
    RadarTargetType Type = RadarTargetType::Rock;
    std::string Icon;

    void Describe(eng::Fields& f);
};

/// One tracked thing's icon.
struct TargetMap {
    eng::Ref<eng::UiRect> TargetPoint;
};

class RadarSystem : public eng::Component {
public:
    static constexpr float kViewPixels = 200;    ///< Side of the square the radar view covers.
    static constexpr float kRangeShare = 1.05f;  ///< Of RadarDistance, from the view point to a shown thing.
    static constexpr float kIconScale = 1.5f;

    eng::Ref<eng::Transform> PlayerTarget;  ///< Nothing is drawn without it.
    eng::Ref<eng::Transform> PlayerCamera;  ///< The camera whose heading the view cone shows.
    float RadarDistance = 100;              ///< m above each target that it is seen from; the range's basis.
    float fieldOfView = 40;                 ///< Degrees across the radar's square view.
    eng::Ref<eng::UiImage> Background;      ///< Its width places the icons.
    eng::Ref<eng::UiRect> PlayerView;       ///< The view cone.
    eng::Ref<eng::UiRect> RadarTarget;
    eng::Ref<eng::UiRect> RadarPoint;  ///< Template of an icon.
    eng::Ref<eng::Transform> Root;     ///< Parent of the icons.
    std::vector<RadarTypeInfo> radarTypeInfo;

    static RadarSystem* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    void AddTarget(RadarItem& item);
    void AddTarget(eng::Object* object, RadarTargetType kind);
    void RemoveTarget(eng::Object* object);
    void SetPlayer(eng::Transform* player);
    void DeletePlayer(eng::Transform* player);
    /// The kind's icon, or the first one listed.
    const RadarTypeInfo* GetIconInfo(RadarTargetType kind) const;
    TargetMap CreateEnemyInfo(RadarTargetType kind);

    int trackedCount() const { return int(TargetList.size()); }
    /// The icon of a tracked thing, or nullptr.
    eng::UiRect* IconOf(const eng::Object* object) const;

private:
    void Draw();
    /// Where the radar's downward view shows a point, in pixels of its square view.
    eng::Vec2 ViewPoint(eng::Vec3 world) const;

    static inline eng::Ref<RadarSystem> instance_;
    std::vector<std::pair<eng::Ref<eng::Object>, TargetMap>> TargetList;
};

}  // namespace Skarn
