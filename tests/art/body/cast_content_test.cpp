// Every person in content/cast: it loads, wears a generated body on the full skeleton, and carries what the
// fighting, shooting and walking code finds on a character: hit bones on their own layer, a ragdoll, the fists'
// colliders and a trigger under each foot.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/layer_table.h"
#include "art/body/body_model.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/data/content_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"

namespace art {
namespace {

namespace fs = std::filesystem;
using eng::Bone;

// A world with physics, animation and content, but no scene. Each test gets a fresh one and
// instantiates the templates it needs.
class CastContent : public ::testing::Test {
protected:
    CastContent() {
        world.AddModule(std::make_unique<eng::Physics>());
        world.AddModule(std::make_unique<eng::AnimationModule>());
        // The world owns the module; the pointer kept here is only for use while the world lives.
        library = &world.AddModule(
            std::make_unique<eng::ContentLibrary>(world, eng::ContentLibrary::FindContentFolder(fs::current_path())));
        // Names the layers before anything is instantiated, since the tests look up layers such as
        // HitBone by name.
        EXPECT_TRUE(app::ApplyLayerTable(world, *library));
    }

    /// Every character template: everything under content/cast but the rig itself.
    std::vector<std::string> Templates() const {
        // Paths come out relative to the content root, without extension and with forward slashes,
        // such as "cast/thugs/Thug". That is the form Instantiate takes and the prefixes below are
        // compared with.
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(library->root() / "cast"))
            if (e.path().extension() == ".json" && e.path().parent_path().filename() != "rig")
                out.push_back(fs::relative(e.path(), library->root()).replace_extension().generic_string());
        // Directory order is unspecified; sorting makes runs and their failure messages
        // repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }

    eng::World world;
    eng::ContentLibrary* library = nullptr;
};

TEST_F(CastContent, EveryoneHasABodyHitBonesARagdollFistsAndFeet) {
    std::vector<std::string> templates = Templates();
    int civilians = 0, heroes = 0;
    for (const std::string& path : templates) {
        // Each comparison adds 0 or 1, so these are counts by folder.
        civilians += path.starts_with("cast/civilians/");
        heroes += path.starts_with("cast/heroes/");
    }
    EXPECT_GE(civilians, 8);
    EXPECT_EQ(heroes, 5);
    for (const char* must : {"cast/thugs/Thug", "cast/police/Officer", "cast/boss/Boss", "cast/heroes/Gangster"})
        EXPECT_NE(std::find(templates.begin(), templates.end(), must), templates.end()) << must;

    int hitBone = world.layers().Index("HitBone");
    float x = 0;
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        // A new capture for each person, so an error is reported against the template that caused
        // it.
        eng::test::LogCapture log;
        // Earlier people stay in the world, so each new one stands 3 m further along x (3, 6, 9
        // and so on) and their colliders do not overlap.
        eng::Object* person = library->Instantiate(path, eng::Vec3(x += 3, 0, 0), eng::Identity());
        ASSERT_NE(person, nullptr) << log.Errors();
        eng::Skeleton skeleton = eng::FindSkeleton(*person);
        // Fatal, because the loop below dereferences every bone.
        ASSERT_TRUE(skeleton.Complete());
        EXPECT_EQ(skeleton[Bone::Hips]->object().parent()->name(), "root");
        for (int b = 0; b < eng::kBoneCount; ++b) {
            eng::Transform& bone = *skeleton.bones[size_t(b)];
            // Compared before the first frame is run, so this is the pose as loaded, not one the
            // animation has moved. The generated body is skinned to these rest offsets and would
            // be distorted by others.
            EXPECT_LT(eng::Distance(bone.localPosition(), eng::BoneInfoOf(b).restOffset), 1e-4f)
                << bone.object().name();
            EXPECT_EQ(bone.object().layer(), hitBone) << bone.object().name();
        }
        // One frame lets the modules and components run once, so errors that come up only then are
        // caught too, and the mesh and ragdoll are looked at after it.
        world.Frame(1.0 / 60);
        EXPECT_TRUE(log.errors.empty()) << log.Errors();

        std::vector<BodyModel*> bodies;
        // Counts only what is shown: a hero has several skins, but those switched off are left out
        // here. NoTwoPeopleDressAlike passes true to get them as well.
        person->GetAllInChildren(bodies);
        ASSERT_EQ(bodies.size(), 1u) << "one body shown";
        EXPECT_NE(bodies[0]->mesh(), nullptr);

        auto* ragdoll = person->Get<eng::Ragdoll>();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_TRUE(ragdoll->built());
        EXPECT_GE(ragdoll->bones.size(), 12u) << "at least eleven jointed to another";
        for (size_t i = 0; i < ragdoll->bones.size(); ++i) {
            ASSERT_NE(ragdoll->body(int(i)), nullptr);
            // Kinematic bodies are moved by their bones instead of by gravity. The run-over
            // ragdoll further down is the opposite case and must be dynamic.
            EXPECT_TRUE(ragdoll->body(int(i))->isKinematic) << "hit bones follow the animation";
        }

        for (auto [hand, name] :
             {std::pair{Bone::LeftHand, "LeftHandCollider"}, {Bone::RightHand, "RightHandCollider"}}) {
            // The collider is looked up by its exact name under the hand, so renaming it in a
            // template fails here.
            eng::Object* fist = skeleton[hand]->object().Find(name);
            ASSERT_NE(fist, nullptr) << name << " as a direct child of the hand";
            EXPECT_EQ(fist->tag(), "Hitbox");
            auto* box = fist->Get<eng::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger) << "fists hit only when a blow sweeps them";
        }
        for (Bone foot : {Bone::LeftFoot, Bone::RightFoot}) {
            eng::SphereCollider* trigger = skeleton[foot]->object().GetInChildren<eng::SphereCollider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger);
            // The layer matters as much as the trigger flag: the bones are on HitBone, and the
            // foot trigger has to be kept apart from them.
            EXPECT_EQ(trigger->object().layer(), world.layers().Index("FootTrigger"));
        }
    }
}

TEST_F(CastContent, NoTwoPeopleDressAlike) {
    // Told apart at a distance: no two characters or skins share the colours of top, legs and head.
    std::set<std::string> looks;
    for (const std::string& path : Templates()) {
        eng::Object* person = library->Instantiate(path);
        ASSERT_NE(person, nullptr);
        std::vector<BodyModel*> bodies;
        // True brings in the skins that are switched off, so every skin of a hero is compared, not
        // just the one worn.
        person->GetAllInChildren(bodies, true);
        for (BodyModel* b : bodies) {
            const Outfit& o = b->body.outfit;
            // The head counts by what covers it: a hat goes before a hood, and a hood before hair.
            // Someone with both hat and hood is told apart by the hat.
            std::string head = o.hat != HatStyle::None     ? o.hatColor
                               : o.face == FaceStyle::Hood ? o.maskColor
                                                           : o.hairColor;
            // Suit legs take the colour of the top, so the leg colour is ignored for them: a red
            // suit with black set for the legs reads "red/red/" and then the head.
            std::string look = o.topColor + "/" + (o.legs == LegStyle::Suit ? o.topColor : o.legColor) + "/" + head;
            EXPECT_TRUE(looks.insert(look).second) << path << " looks like another: " << look;
        }
    }
}

TEST_F(CastContent, TheRunOverRagdollFallsAndLandsInOnePiece) {
    eng::Object* ground = &world.CreateObject("Ground");
    // One metre thick and centred half a metre down, so its upper face is at y = 0 and the heights
    // checked below are heights above the ground.
    auto& box = ground->Add<eng::BoxCollider>();
    box.size = {20, 1, 20};
    box.center = {0, -0.5f, 0};
    eng::test::LogCapture log;
    eng::Object* body = library->Instantiate("cast/rig/RunOver", eng::Vec3(0, 0.3f, 0), eng::Identity());
    ASSERT_NE(body, nullptr) << log.Errors();
    // Four seconds of simulated time, enough to drop from 0.3 m, topple and come to rest.
    for (int i = 0; i < 240; ++i)
        world.Frame(1.0 / 60);
    EXPECT_TRUE(log.errors.empty()) << log.Errors();
    auto* ragdoll = body->Get<eng::Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->dynamic());
    eng::Skeleton s = eng::FindSkeleton(*body);
    // Only a lying body has its head this low, so one that stayed upright fails.
    EXPECT_LT(s[Bone::Head]->position().y, 0.45f) << "fallen down";
    EXPECT_GT(s[Bone::Hips]->position().y, 0.0f) << "on the ground, not through it";
    // In one piece: each bone stays by the one it hangs from.
    for (Bone b : {Bone::LeftForearm, Bone::RightShin, Bone::Head, Bone::LeftFoot})
        EXPECT_LT(eng::Distance(s[b]->position(), s[eng::Bone(eng::BoneInfoOf(b).parent)]->position()), 0.5f);
}

}  // namespace
}  // namespace art
