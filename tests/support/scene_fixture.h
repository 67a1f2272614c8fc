#pragma once
// A world to build a scene in and step frames, in a few lines:
//
//   SceneFixture s;
//   auto& door = s.Create("Door").Add<SlidingDoor>();
//   s.Step(0.5);   // half a second at 60 frames a second
//   EXPECT_TRUE(door.IsOpen());
//
// Content for the test goes into a temporary content folder, as JSON text:
//
//   s.AddContent("props/Door", R"({"name": "Door", "components": {"SlidingDoor": {"openSeconds": 1}}})");
//   Object* door = s.Instantiate("props/Door");
//   Object* lamp = s.Build(R"({"name": "Lamp", "children": [{"name": "Bulb"}]})");   // a one-off template
//   ASSERT_TRUE(s.LoadScene("Plaza", R"({"objects": [{"template": "props/Door"}]})"));

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/data/content_library.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng::test {

class SceneFixture {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    SceneFixture() = default;
    ~SceneFixture() {
        if (!contentFolder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(contentFolder_.parent_path(), ec);
        }
    }

    Object& Create(std::string name, Object* parent = nullptr) { return world.CreateObject(std::move(name), parent); }
    /// An object that stays inactive until Activate; components added to it get no hooks before then.
    Object& CreateInactive(std::string name, Object* parent = nullptr) {
        Object& o = world.CreateObject(std::move(name), parent);
        o.SetActive(false);
        return o;
    }

    /// One frame of `seconds`.
    void Frame(double seconds = kFrame) { world.Frame(seconds); }
    /// Frames of `frameSeconds` until `seconds` have passed.
    void Step(double seconds, double frameSeconds = kFrame) {
        int frames = int(seconds / frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i)
            world.Frame(frameSeconds);
    }
    void Frames(int count, double frameSeconds = kFrame) {
        for (int i = 0; i < count; ++i)
            world.Frame(frameSeconds);
    }

    /// The world's content library, over a temporary folder made on first use.
    ContentLibrary& Content() {
        if (!library_) {
            char folder[] = "/tmp/zorv-content-XXXXXX";
            if (!mkdtemp(folder)) std::abort();
            contentFolder_ = std::filesystem::path(folder) / "content";
            std::filesystem::create_directories(contentFolder_);
            library_ = &world.AddModule(std::make_unique<ContentLibrary>(world, contentFolder_));
            world.SetSceneLoader(library_);
        }
        return *library_;
    }
    /// Writes content/`path`.json.
    void AddContent(std::string_view path, std::string_view json) {
        auto file = Content().root() / (std::string(path) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    Object* Instantiate(std::string_view path, Object* parent = nullptr) { return Content().Instantiate(path, parent); }
    /// Builds one object tree from a node's JSON text.
    Object* Build(std::string_view json, Object* parent = nullptr) {
        std::string path = "built/" + std::to_string(++built_);
        AddContent(path, json);
        return Instantiate(path, parent);
    }
    /// Writes content/scenes/`name`.json and loads it at once, as World::LoadScene does at the next frame.
    bool LoadScene(std::string_view name, std::string_view json) {
        AddContent("scenes/" + std::string(name), json);
        return Content().Load(world, name);
    }
    int ContentErrorCount() { return Content().errors().count(); }

    World world;

private:
    std::filesystem::path contentFolder_;
    ContentLibrary* library_ = nullptr;
    int built_ = 0;
};

}  // namespace eng::test
