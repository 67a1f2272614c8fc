/*
 * Keeps a list of tracked objects, each paired with an icon copied from a template, and updates
 * the icons on each fixed step while a player is set. Objects enter through AddTarget, either from
 * an item that starts while a radar exists or from the sweep in OnStart. OnFixedStep sets this
 * object's rotation, then Draw moves the object itself for every target before asking ViewPoint
 * for a position, so the transform is working state shared by all three.
 */
#include "vehicles/helicopter/radar_system.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "vehicles/helicopter/helicopter_system_manager.h"
#include "vehicles/helicopter/radar_item.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<RadarSystem> registration("RadarSystem");

constexpr float kLookDown = 90;  // Degrees of pitch: the radar's view is straight down.

}  // namespace

void RadarTypeInfo::Describe(eng::Fields& f) {
    f("Type", Type);
    f("Icon", Icon);
}

void RadarSystem::Describe(eng::Fields& f) {
    f("PlayerTarget", PlayerTarget);
    f("PlayerCamera", PlayerCamera);
    f("RadarDistance", RadarDistance, {.unit = "m", .min = 0});
    f("fieldOfView", fieldOfView, {.unit = "deg", .min = 1, .max = 170});
    f("Background", Background);
    f("PlayerView", PlayerView);
    f("RadarTarget", RadarTarget);
    f("RadarPoint", RadarPoint);
    f("Root", Root);
    f("RadarTypeInfo", radarTypeInfo);
}

void RadarSystem::OnCreate() {
    instance_.Reset(this);
}

void RadarSystem::OnDestroy() {
    // Another radar may have taken the static reference in its own OnCreate, so it is cleared only
    // while it still points here.
    if (instance_.Get() == this) instance_.Reset();
}

void RadarSystem::OnStart() {
    if (!PlayerCamera)
        if (HelicopterSystemManager* system = HelicopterSystemManager::Instance())
            PlayerCamera.Reset(system->GetCamera());
    // Things marked before this radar first came up (it waits in the helicopter's HUD until the first flight)
    // found no radar to join.
    std::vector<RadarItem*> items;
    world().FindComponents(items);
    // Items that have already joined turn up here too; the duplicate check in AddTarget keeps them
    // from getting a second icon.
    for (RadarItem* item : items)
        AddTarget(*item);
}

void RadarSystem::AddTarget(RadarItem& item) {
    AddTarget(&item.object(), item.TargetType);
}

void RadarSystem::AddTarget(eng::Object* object, RadarTargetType kind) {
    if (!object) return;
    for (const auto& [tracked, map] : TargetList)
        if (tracked.Get() == object) return;
    TargetList.emplace_back(eng::Ref<eng::Object>(object), CreateEnemyInfo(kind));
}

TargetMap RadarSystem::CreateEnemyInfo(RadarTargetType kind) {
    TargetMap map;
    eng::UiRect* point = RadarPoint.Get();
    // Without a template the object is still tracked, but with an empty icon reference, and Draw
    // passes over it.
    if (!point) return map;
    eng::Object& copy = eng::Instantiate(point->object(), Root ? &Root->object() : nullptr);
    copy.SetActive(true);
    auto* rect = copy.Get<eng::UiRect>();
    if (rect) {
        rect->anchoredPosition = eng::Vec2(0);
        rect->scale = eng::Vec2(kIconScale);
    }
    if (const RadarTypeInfo* info = GetIconInfo(kind))
        if (auto* icon = copy.GetInChildren<eng::UiText>(true)) icon->SetText(info->Icon);
    map.TargetPoint.Reset(rect);
    return map;
}

const RadarTypeInfo* RadarSystem::GetIconInfo(RadarTargetType kind) const {
    for (const RadarTypeInfo& info : radarTypeInfo)
        if (info.Type == kind) return &info;
    // Null only when the list is empty, in which case CreateEnemyInfo leaves the template's own
    // text on the copy.
    return radarTypeInfo.empty() ? nullptr : &radarTypeInfo.front();
}

void RadarSystem::RemoveTarget(eng::Object* object) {
    for (auto it = TargetList.begin(); it != TargetList.end(); ++it) {
        if (it->first.Get() != object) continue;
        if (eng::UiRect* icon = it->second.TargetPoint.Get()) icon->object().SetActive(false);
        TargetList.erase(it);
        // The erase makes the iterator invalid, so the loop has to end here. AddTarget keeps one
        // entry per object, so there is no second match to look for.
        return;
    }
}

void RadarSystem::SetPlayer(eng::Transform* player) {
    if (eng::Object* parent = object().parent()) parent->SetActive(true);
    PlayerTarget.Reset(player);
}

void RadarSystem::DeletePlayer(eng::Transform* /*player*/) {
    if (eng::Object* parent = object().parent()) parent->SetActive(false);
    PlayerTarget.Reset();
}

eng::UiRect* RadarSystem::IconOf(const eng::Object* object) const {
    for (const auto& [tracked, map] : TargetList)
        if (tracked.Get() == object) return map.TargetPoint.Get();
    return nullptr;
}

void RadarSystem::OnFixedStep() {
    eng::Transform* player = PlayerTarget.Get();
    if (!player) return;
    // Has to come before Draw: ViewPoint undoes this rotation, which is what makes the icons turn
    // with the craft. Draw changes only the position.
    transform().SetEulerAngles(eng::Vec3(kLookDown, player->eulerAngles().y, 0));
    Draw();
}

eng::Vec2 RadarSystem::ViewPoint(eng::Vec3 world) const {
    const eng::Vec3 local = eng::Inverse(transform().rotation()) * (world - transform().position());
    // A point level with the view or behind it has no projection, and a depth of zero would divide
    // by zero below.
    if (local.z <= 0) return eng::Vec2(-1);
    const float halfHeight = local.z * std::tan(glm::radians(fieldOfView * 0.5f));
    const eng::Vec2 ndc(local.x / halfHeight, local.y / halfHeight);
    // Maps -1..1 to 0..200 pixels. At a field of view of 40 and a depth of 100, halfHeight is
    // about 36.4, so a point straight below gives 100 and one 36.4 m to the side gives 200 or 0.
    return (ndc + eng::Vec2(1)) * 0.5f * kViewPixels;
}

void RadarSystem::Draw() {
    eng::Transform* player = PlayerTarget.Get();
    const float playerYaw = player->eulerAngles().y;
    if (PlayerView) {
        // Without a camera the two yaws are equal and the cone gets no rotation. With the craft at
        // 30 and the camera at 75 it gets -45.
        const float cameraYaw = PlayerCamera ? PlayerCamera->eulerAngles().y : playerYaw;
        // A turn about the view axis pointing into the screen is clockwise on it.
        PlayerView->rotation = -(cameraYaw - playerYaw);
    }
    const eng::UiRect* backgroundRect = Background ? Background->object().Get<eng::UiRect>() : nullptr;
    const float backgroundWidth = backgroundRect ? backgroundRect->size.x : 0;
    const eng::Vec3 at = player->position();
    for (auto& [tracked, map] : TargetList) {
        eng::Object* thing = tracked.Get();
        eng::UiRect* icon = map.TargetPoint.Get();
        if (!thing || !icon) continue;
        const eng::Vec3 target = thing->transform().position();
        // Over the player, but at a height measured from the target, so the target's depth in the
        // view equals RadarDistance whatever the altitude of either.
        transform().SetPosition(eng::Vec3(at.x, target.y + RadarDistance, at.z));
        // The distance includes the height, so the reach on the ground is much shorter than
        // RadarDistance: at 100 the limit is 105, which leaves sqrt(105² - 100²), about 32 m.
        const bool inRange = eng::Distance(transform().position(), target) < kRangeShare * RadarDistance;
        if (inRange) {
            const eng::Vec2 p = ViewPoint(target);
            // With a background 100 wide, a target straight below (p = 100) goes to 0, and one at
            // the edge of the range (p about 188) to about 44.
            icon->anchoredPosition = (p - eng::Vec2(backgroundWidth)) * 0.5f;
        }
        icon->object().SetActive(inRange);
    }
}

}  // namespace Skarn
