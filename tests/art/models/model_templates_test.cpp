// The shipped vehicle, weapon and prop templates against the rules their users depend on: wheels where the
// suspension will look for them, colliders round the body and none under the aeroplane, and every named point.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "art/models/model_part.h"
#include "engine/data/content_library.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"

namespace art {
namespace {

namespace fs = std::filesystem;
using eng::Vec3;

// Starts inside out, min at +infinity and max at -infinity, so the first Add sets both corners
// exactly. A box that got nothing stays inside out: adding its corners to another box changes
// nothing, and a size taken from it is -infinity.
struct Box {
    Vec3 min{INFINITY}, max{-INFINITY};
    void Add(Vec3 lo, Vec3 hi) {
        min = glm::min(min, lo);
        max = glm::max(max, hi);
    }
};

// GoogleTest builds the fixture anew for each test, so no test sees objects of another. Within one
// test the instances pile up in the same world; the checks ask each instance for its own parts and
// colliders instead of searching the world.
class ModelTemplates : public ::testing::Test {
protected:
    eng::World world;
    // Declared after world, since it is constructed with it and has to be destroyed first. The
    // content folder is looked up from the working directory, so the tests depend on where they
    // are run.
    eng::ContentLibrary library{world, eng::ContentLibrary::FindContentFolder(fs::current_path())};

    // Records a failure and still returns null, so that a loop over templates can skip the bad one
    // and go on with the rest.
    eng::Object* Make(const std::string& path) {
        eng::Object* o = library.Instantiate(path);
        if (!o) ADD_FAILURE() << path << " did not load";
        return o;
    }
    static Box PartExtent(eng::Object& o) {
        Box b;
        Vec3 lo, hi;
        if (auto* part = o.Get<ModelPart>(); part && part->WorldExtent(lo, hi)) b.Add(lo, hi);
        return b;
    }
    /// The solid (non-trigger) colliders of the object and its children.
    static std::vector<eng::Collider*> Colliders(eng::Object& o) {
        std::vector<eng::Collider*> all;
        o.GetAllInChildren(all, true);
        return all;
    }
    // Leaves out the triggers that Colliders keeps. Triggers stop nothing, so they do not count as
    // hull.
    static std::vector<eng::Collider*> Solids(eng::Object& o) {
        std::vector<eng::Collider*> out;
        for (eng::Collider* c : Colliders(o))
            if (!c->isTrigger) out.push_back(c);
        return out;
    }
    static std::vector<ModelPart*> Parts(eng::Object& o) {
        std::vector<ModelPart*> all;
        o.GetAllInChildren(all, true);
        return all;
    }
    // Relies on ClosestPoint giving back the point itself when it lies inside the collider. A
    // point on the surface counts as inside too, as does one closer than 1e-4 to it.
    static bool InsideAny(const std::vector<eng::Collider*>& colliders, Vec3 p) {
        for (eng::Collider* c : colliders)
            if (glm::length(c->ClosestPoint(p) - p) < 1e-4f) return true;
        return false;
    }
};

TEST_F(ModelTemplates, EveryTemplateLoadsWithAllItsMeshes) {
    eng::test::LogCapture log;
    for (const char* folder : {"vehicles", "weapons", "props", "pickups", "creatures"})
        for (const auto& entry : fs::directory_iterator(library.root() / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;  // Drivable kits below.
            // vehicles/Hatch.json becomes vehicles/Hatch, the name Instantiate takes.
            std::string path = std::string(folder) + "/" + entry.path().stem().string();
            eng::Object* o = Make(path);
            if (!o) continue;
            auto parts = Parts(*o);
            EXPECT_FALSE(parts.empty()) << path << " draws nothing";
            for (ModelPart* p : parts) {
                Vec3 lo, hi;
                EXPECT_TRUE(p->WorldExtent(lo, hi)) << path << ": " << p->object().Path() << " has no mesh";
            }
        }
    EXPECT_TRUE(log.errors.empty()) << log.Errors();
}

struct Wheeled {
    const char* path;
    const char* body;
};

const Wheeled kWheeled[] = {
    {"vehicles/Hatch", "Body"},     {"vehicles/Sedan", "Body"}, {"vehicles/Sports", "Body"},
    {"vehicles/PoliceCar", "Body"}, {"vehicles/Bus", "Body"},   {"vehicles/Tank", "Hull"},
};

// Wheel positions are compared with half the body's size and not with its centre, so the limits
// presume a body centred on the origin in x and z. The ground is the plane y = 0.
TEST_F(ModelTemplates, CarWheelsSitAtTheFourCornersOnTheGround) {
    for (const Wheeled& v : kWheeled) {
        SCOPED_TRACE(v.path);
        eng::Object* car = Make(v.path);
        if (!car) continue;
        Box body = PartExtent(*car->Find(v.body));
        float halfLength = (body.max.z - body.min.z) * 0.5f, halfWidth = (body.max.x - body.min.x) * 0.5f;
        // Left is -x and front is +z. Multiplying by these signs folds the four corners onto one,
        // so the same limits serve all: WheelRL at x -0.8, z -1.3 is judged as 0.8 and 1.3. With a
        // half width of 0.9 the 0.8 passes, as it lies between 0.54 and 1.0.
        const struct {
            const char* name;
            float side, end;
        } corners[] = {{"WheelFL", -1, 1}, {"WheelFR", 1, 1}, {"WheelRL", -1, -1}, {"WheelRR", 1, -1}};
        for (const auto& c : corners) {
            eng::Object* wheel = car->Find(c.name);
            ASSERT_NE(wheel, nullptr) << c.name;
            Vec3 p = wheel->transform().position();
            EXPECT_GT(p.x * c.side, halfWidth * 0.6f) << c.name << " is not at its side";
            EXPECT_LT(p.x * c.side, halfWidth + 0.1f) << c.name << " stands out of the body";
            EXPECT_GT(p.z * c.end, halfLength * 0.45f) << c.name << " is not near its end";
            EXPECT_LT(p.z * c.end, halfLength) << c.name << " is beyond the bumper";
            if (eng::Object* mesh = wheel->Find("Mesh")) {
                Box tyre = PartExtent(*mesh);
                EXPECT_NEAR(tyre.min.y, 0, 0.01f) << c.name << " does not touch the ground";
                EXPECT_NEAR((tyre.min.z + tyre.max.z) * 0.5f, p.z, 0.01f) << c.name << " mesh is off its centre";
            } else {
                // No mesh to measure, so the height is checked against the body: with its bottom
                // at 0.5 the wheel's position has to be at 0.9, give or take 0.06.
                EXPECT_NEAR(p.y - 0.45f, body.min.y - 0.05f, 0.06f) << c.name << " is off the track's bottom";
            }
        }
    }
}

// Joins the drawn parts into one box and the solid colliders into another, then compares the two
// on each axis in both directions. Just the outer bounds count: a gap between two colliders in the
// middle goes unnoticed.
TEST_F(ModelTemplates, CollidersHugTheBody) {
    struct Case {
        const char* path;
        std::vector<const char*> parts;
        // How far the body may hang below its lowest collider; the other five sides use kSlack.
        float bottomSlack;
    };
    const Case cases[] = {
        {"vehicles/Hatch", {"Body", "Glass"}, 0.1f},
        {"vehicles/Sedan", {"Body", "Glass"}, 0.1f},
        {"vehicles/Sports", {"Body", "Glass"}, 0.1f},
        {"vehicles/PoliceCar", {"Body", "Glass"}, 0.1f},
        {"vehicles/Bus", {"Body", "Glass"}, 0.1f},
        {"vehicles/Tank", {"Hull", "Turret/Mesh"}, 0.1f},
        {"vehicles/Helicopter", {"Body", "Glass"}, 0.1f},
        {"vehicles/Aeroplane", {"Body"}, 0.75f},  // the gear legs reach down unclad, so the wheels alone touch
        {"vehicles/Motorbike",
         {"Rotator/WheelieTransform/LeanTransform/Body", "Rotator/WheelieTransform/LeanTransform/Handlebar/Mesh",
          "Rotator/WheelieTransform/LeanTransform/FrontWheel/Mesh",
          "Rotator/WheelieTransform/LeanTransform/RearWheel/Mesh"},
         0.3f},
    };
    constexpr float kSlack = 0.2f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        eng::Object* v = Make(c.path);
        if (!v) continue;
        Box body, solid;
        for (const char* part : c.parts) {
            eng::Object* o = v->Find(part);
            ASSERT_NE(o, nullptr) << part;
            Box b = PartExtent(*o);
            body.Add(b.min, b.max);
        }
        // Solid colliders with these two names are not counted as cladding of the body, so they do
        // not enter the box.
        for (eng::Collider* col : Solids(*v))
            if (col->name() != "CarStandCollider" && col->name() != "Stand")
                solid.Add(col->bounds().min, col->bounds().max);
        for (int axis = 0; axis < 3; ++axis) {
            // Of the two limits at the bottom this loosens just the upper one. For the aeroplane
            // with its body's lowest point at 0.1, the colliders may start as high as 0.85 but no
            // lower than -0.1.
            float below = axis == 1 ? c.bottomSlack : kSlack;
            EXPECT_LE(solid.min[axis], body.min[axis] + below) << "axis " << axis << ": body sticks out below";
            EXPECT_GE(solid.max[axis], body.max[axis] - kSlack) << "axis " << axis << ": body sticks out above";
            EXPECT_GE(solid.min[axis], body.min[axis] - kSlack) << "axis " << axis << ": collider too large";
            EXPECT_LE(solid.max[axis], body.max[axis] + kSlack) << "axis " << axis << ": collider too large";
        }
    }
}

// The origin is at ground level, so a collider below it would be in the ground when the aeroplane
// is put down there. Triggers are checked as well; the 1e-4 is for rounding.
TEST_F(ModelTemplates, AeroplaneRestsOnItsWheelsWithNothingBelowItsOrigin) {
    eng::Object* plane = Make("vehicles/Aeroplane");
    ASSERT_NE(plane, nullptr);
    for (eng::Collider* c : Colliders(*plane))
        EXPECT_GE(c->bounds().min.y, -1e-4f) << c->object().Path() << " reaches below the origin";
    for (const char* wheel : {"NoseWheel/Mesh", "WheelLeft/Mesh", "WheelRight/Mesh"}) {
        eng::Object* w = plane->Find(wheel);
        ASSERT_NE(w, nullptr) << wheel;
        EXPECT_NEAR(PartExtent(*w).min.y, 0, 0.01f) << wheel;
    }
    eng::Object* detector = plane->Find("GroundDetector");
    ASSERT_NE(detector, nullptr);
    EXPECT_NEAR(detector->transform().position().y, 0.5f, 0.1f);
}

// Two demands: names in points have to exist, names in clearOfHull have to exist and lie outside
// every solid collider. A missing plain point is noted and the loop goes on, while a missing clear
// point ends the test, because its position is needed next.
TEST_F(ModelTemplates, NamedPointsExistAndStandClear) {
    struct Case {
        const char* path;
        std::vector<const char*> points;
        std::vector<const char*> clearOfHull;
    };
    const std::vector<const char*> car = {"DriverSeat",  "CameraTarget", "GetInTrigger", "FrontTrigger",
                                          "BlinkerLeft", "BlinkerRight", "Lamps",        "CarStandCollider"};
    const Case cases[] = {
        {"vehicles/Hatch", car, {"ExitPos"}},
        {"vehicles/Sedan", car, {"ExitPos"}},
        {"vehicles/Sports", car, {"ExitPos"}},
        {"vehicles/PoliceCar", car, {"ExitPos"}},
        {"vehicles/Bus", car, {"ExitPos"}},
        {"vehicles/Tank",
         {"Turret/Barrel", "ExtraTyre", "DriverSeat", "CameraTarget", "GetInTrigger"},
         {"ExitPos", "Turret/Barrel/FirePoint", "Turret/LaunchPoint1", "Turret/LaunchPoint2"}},
        {"vehicles/Helicopter",
         {"MainRotor", "TailRotor", "GroundDetector", "DriverSeat", "GetInTrigger"},
         {"ExitPos", "Muzzle", "CameraTarget"}},
        {"vehicles/Aeroplane",
         {"Propeller", "GroundDetector", "DriverSeat", "GetInTrigger"},
         {"ExitPos", "Muzzle", "CameraTarget"}},
        {"vehicles/Motorbike",
         {"Rotator/WheelieTransform/LeanTransform/Handlebar", "Rotator/WheelieTransform/LeanTransform/FrontWheel",
          "Rotator/WheelieTransform/LeanTransform/RearWheel", "Rotator/WheelieTransform/LeanTransform/DriverSeat",
          "Rotator/WheelieTransform/LeanTransform/CameraTarget", "Rotator/WheelieTransform/LeanTransform/Crown"},
         {"Rotator/WheelieTransform/LeanTransform/ExitPos"}},
        {"weapons/Pistol", {"Grip"}, {"Muzzle"}},
        {"weapons/Rifle", {"Grip", "Support"}, {"Muzzle"}},
        {"weapons/Shotgun", {"Grip", "Support"}, {"Muzzle"}},
        {"weapons/SwingHook", {"Grip"}, {"Muzzle"}},
        {"weapons/GrapplingGun", {"Grip"}, {"Muzzle"}},
        {"weapons/ScopedRifle", {"Grip", "Support", "ScopeTarget"}, {"Muzzle"}},
        {"weapons/Launcher", {"Grip", "Support"}, {"Muzzle"}},
        {"weapons/Bow", {"Grip", "ArrowRest", "String"}, {}},
        {"weapons/Sword", {"Grip", "Tip"}, {}},
        {"weapons/Bat", {"Grip", "Tip"}, {}},
        {"weapons/SwordSheath", {"SwordHolder"}, {}},
        {"creatures/Cat", {"Body", "LegFL", "LegFR", "LegBL", "LegBR", "Tail"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        eng::Object* o = Make(c.path);
        if (!o) continue;
        for (const char* p : c.points)
            EXPECT_NE(o->Find(p), nullptr) << p << " is missing";
        auto hull = Solids(*o);
        for (const char* p : c.clearOfHull) {
            eng::Object* point = o->Find(p);
            ASSERT_NE(point, nullptr) << p << " is missing";
            Vec3 at = point->transform().position();
            EXPECT_FALSE(InsideAny(hull, at))
                << p << " at " << at.x << ", " << at.y << ", " << at.z << " is inside the hull";
        }
    }
}

}  // namespace
}  // namespace art
