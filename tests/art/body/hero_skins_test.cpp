// A hero rig wears one skin at a time: every skin is a generated body on the same bones.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/layer_table.h"
#include "art/body/body_model.h"
#include "engine/data/content_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"

namespace art {
namespace {

namespace fs = std::filesystem;

class HeroSkins : public ::testing::Test {
protected:
    HeroSkins() {
        library = &world.AddModule(
            std::make_unique<eng::ContentLibrary>(world, eng::ContentLibrary::FindContentFolder(fs::current_path())));
        EXPECT_TRUE(app::ApplyLayerTable(world, *library));
    }
    eng::World world;
    eng::ContentLibrary* library = nullptr;
};

TEST_F(HeroSkins, TheHeroInPlayHasSkinsOneShownAtATime) {
    eng::Object* hero = library->Instantiate("cast/heroes/Gangster");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), world.layers().Index("Player"));
    std::vector<BodyModel*> skins;
    hero->GetAllInChildren(skins, true);
    ASSERT_GE(skins.size(), 3u);
    int shown = 0;
    for (BodyModel* skin : skins)
        shown += skin->object().activeInHierarchy();
    EXPECT_EQ(shown, 1);
    // Switching shows the other skin, bound to the same bones.
    skins[0]->object().SetActive(false);
    skins[2]->object().SetActive(true);
    ASSERT_NE(skins[2]->mesh(), nullptr);
    EXPECT_NE(skins[2]->mesh(), skins[0]->mesh());
    EXPECT_EQ(skins[2]->Get<eng::SkinnedMeshRenderer>()->bones[0].Get(),
              skins[0]->Get<eng::SkinnedMeshRenderer>()->bones[0].Get());
}

}  // namespace
}  // namespace art
