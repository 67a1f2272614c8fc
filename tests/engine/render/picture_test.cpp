#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/renderer.h"
#include "showcase.h"
#include "support/scene_fixture.h"

namespace eng {
namespace {

class PictureTest : public ::testing::Test {
protected:
    PictureTest() {
        renderer = &s.world.AddModule(std::make_unique<Renderer>());
        renderer->SetScreenSize({640, 360});
    }
    Image Shot(const char* name = nullptr) {
        Image image;
        EXPECT_TRUE(renderer->Capture(s.world, image));
        if (name && std::getenv("ZORV_SHOTS")) {
            std::filesystem::create_directories(std::getenv("ZORV_SHOTS"));
            image.SavePng(std::string(std::getenv("ZORV_SHOTS")) + "/" + name + ".png");
        }
        return image;
    }
    test::SceneFixture s;
    Renderer* renderer;
};

TEST_F(PictureTest, Showcase) {
    auto show = test::BuildShowcase(s.world);
    test::AnimateShowcase(s.world, show, 60);
    Shot("showcase");
    EXPECT_GT(renderer->lastFrame().drawCalls, 0);
    renderer->SetTier(RenderTier::Low);
    Shot("showcase-low");
    renderer->SetTier(RenderTier::High);
    show.environment->night = 1;
    show.environment->stars = 1;
    show.environment->skyTop = {0.02f, 0.04f, 0.12f, 1};
    show.environment->skyHorizon = {0.08f, 0.12f, 0.25f, 1};
    show.environment->ambientSky = {0.1f, 0.13f, 0.25f, 1};
    show.environment->ambientGround = {0.05f, 0.05f, 0.08f, 1};
    s.world.FindComponent<Sun>()->intensity = 0.15f;
    s.world.FindComponent<Sun>()->color = {0.6f, 0.7f, 1, 1};
    Shot("showcase-night");
}

}  // namespace
}  // namespace eng
