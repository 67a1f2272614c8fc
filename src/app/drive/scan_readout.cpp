// OBJECT.scan.CHECK[.FIELD...]: asks the object's environment scanner now, along its facing, and reads the record.
//   obstacle  the full obstacle check from 1 m up: forwardHitFound, heightHitFound, ledgeHitFound, hasSpace,
//             hasSpaceToVault, and the hits forwardHit, heightHit, ledgeHit
//   ledge     the drop check: found, height, angle, distance, surfaceHitFound, surfaceHit
//   climb     a climbable ledge ahead, 1 to 3.1 m up: found, ledgeHit
//   drop      a ledge below the edge in front: found, ledgeHit
//   jump      the landing search as a running jump asks it (4.5 m/s, 1 m high): jumpPointFound, hasLedge,
//             hasSpaceToLand, isClimbable, rootPosition, pointBeforeledge, climbHitData
//   swing     the rope anchor for a 30 m rope held in the right hand: hasLedge, hookPosition, distance
// A hit reads as point, normal, distance and collider (its object's name, empty for a miss).

#include <fmt/core.h>

#include "app/drive/paths.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace app {
namespace {

using eng::Value;
using QM_ThirdPerson::EnvironmentScanner;

constexpr float kRunningJumpSpeed = 4.5f;  // m/s
constexpr float kRunningJumpHeight = 1;    // m
constexpr float kRopeLength = 30;          // m
constexpr float kShortestRope = 3;         // m

Value Vector(eng::Vec3 v) {
    Value list = Value::MakeArray();
    for (float c : {v.x, v.y, v.z})
        list.Push(Value(c));
    return list;
}

Value Hit(const eng::RaycastHit& hit) {
    Value out = Value::MakeObject();
    out.Set("point", Vector(hit.point));
    out.Set("normal", Vector(hit.normal));
    out.Set("distance", Value(hit.distance));
    out.Set("collider", Value(hit.collider ? hit.collider->object().name() : std::string()));
    return out;
}

Value Obstacle(EnvironmentScanner& scanner) {
    QM_ThirdPerson::ObstacleHitData d = scanner.ObstacleCheck(true, 1);
    Value out = Value::MakeObject();
    out.Set("forwardHitFound", Value(d.forwardHitFound));
    out.Set("heightHitFound", Value(d.heightHitFound));
    out.Set("ledgeHitFound", Value(d.ledgeHitFound));
    out.Set("hasSpace", Value(d.hasSpace));
    out.Set("hasSpaceToVault", Value(d.hasSpaceToVault));
    out.Set("forwardHit", Hit(d.forwardHit));
    out.Set("heightHit", Hit(d.heightHit));
    out.Set("ledgeHit", Hit(d.ledgeHit));
    return out;
}

Value Ledge(EnvironmentScanner& scanner) {
    QM_ThirdPerson::LedgeData d;
    bool found = scanner.LedgeCheck(scanner.transform().forward(), d);
    Value out = Value::MakeObject();
    out.Set("found", Value(found));
    out.Set("height", Value(d.height));
    out.Set("angle", Value(d.angle));
    out.Set("distance", Value(d.distance));
    out.Set("surfaceHitFound", Value(d.surfaceHitFound));
    out.Set("surfaceHit", Hit(d.surfaceHit));
    return out;
}

Value ClimbOrDrop(EnvironmentScanner& scanner, bool drop) {
    QM_ThirdPerson::ClimbLedgeData d;
    eng::Vec3 forward = scanner.transform().forward();
    bool found = drop ? scanner.DropLedgeCheck(forward, d) : scanner.ClimbLedgeCheck(forward, d);
    Value out = Value::MakeObject();
    out.Set("found", Value(found));
    out.Set("ledgeHit", Hit(d.ledgeHit));
    return out;
}

Value Jump(EnvironmentScanner& scanner) {
    QM_ThirdPerson::JumpData d =
        scanner.FindPointToJump(scanner.transform().forward(), kRunningJumpSpeed, kRunningJumpHeight, false);
    Value out = Value::MakeObject();
    out.Set("jumpPointFound", Value(d.jumpPointFound));
    out.Set("hasLedge", Value(d.hasLedge));
    out.Set("hasSpaceToLand", Value(d.hasSpaceToLand));
    out.Set("isClimbable", Value(d.isClimbable));
    out.Set("rootPosition", Vector(d.rootPosition));
    out.Set("pointBeforeledge", Vector(d.pointBeforeledge));
    out.Set("climbHitData", Hit(d.climbHitData));
    return out;
}

Value Swing(EnvironmentScanner& scanner) {
    auto* animator = scanner.object().GetInChildren<eng::Animator>(true);
    eng::Transform* hand = animator ? animator->GetBone(eng::Bone::RightHand) : nullptr;
    QM_ThirdPerson::SwingData d =
        scanner.GetSwingLedgeData(kRopeLength, kShortestRope, hand ? *hand : scanner.transform(), false);
    Value out = Value::MakeObject();
    out.Set("hasLedge", Value(d.hasLedge));
    out.Set("hookPosition", Vector(d.hookPosition));
    out.Set("distance", Value(d.distance));
    return out;
}

Reading ReadScan(Driver&, eng::Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (rest.empty()) {
        r.bad = "scan needs a check: obstacle, ledge, climb, drop, jump or swing";
        return r;
    }
    const std::string& check = rest.front();
    if (check != "obstacle" && check != "ledge" && check != "climb" && check != "drop" && check != "jump" &&
        check != "swing") {
        r.bad = fmt::format("scan has no check '{}'", check);
        return r;
    }
    auto* scanner = o.Get<EnvironmentScanner>();
    if (!scanner) {
        r.missing = fmt::format("{} has no environment scanner", o.name());
        return r;
    }
    Value record = check == "obstacle" ? Obstacle(*scanner)
                   : check == "ledge"  ? Ledge(*scanner)
                   : check == "jump"   ? Jump(*scanner)
                   : check == "swing"  ? Swing(*scanner)
                                       : ClimbOrDrop(*scanner, check == "drop");
    const Value* at = &record;
    for (size_t i = 1; i < rest.size() && at; ++i) {
        const std::string& step = rest[i];
        if (at->IsArray() && (step == "x" || step == "y" || step == "z"))
            at = &(*at)[size_t(step[0] - 'x')];
        else
            at = at->IsObject() ? at->Find(step) : nullptr;
        if (!at) r.bad = fmt::format("the {} record has no field '{}'", check, step);
    }
    if (at) r.value = *at;
    return r;
}

PathPropertyRegistration scan("scan", {ReadScan, {}});

}  // namespace
}  // namespace app
