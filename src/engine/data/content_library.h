#pragma once
// Everything under content/: data assets, object templates and scenes, read once and checked at load.
//
// Paths are relative to content/ and leave out ".json": "Category/Armor", "props/Door", "scenes/Plaza".
//
// A data asset is an object with "type", the registered asset class, and its fields:
//   {"type": "ItemCategory", "displayName": "Armour"}
//
// An object node (a template file is one) holds, all optional:
//   "name", "tag", "layer" (a layer name), "active" (default true),
//   "position", "rotation" (Euler degrees), "scale" (local, [x, y, z]),
//   "components": {"SlidingDoor": {"openSeconds": 0.5, "leaf": "Leaf"}}  -- by registered class, one each,
//   "children": [ nodes ],
//   "template": "props/Door"  -- start from that template; every other key of the node overrides it.
// Overrides nest: a child written beside a template whose name matches one of the template's children overrides
// that child, key by key and component by component; other children are added. A list takes the length the
// override gives it, its items merged by position. A node without a name takes the template's, else the last
// part of the template's path.
//
// A scene, content/scenes/NAME.json, lists root nodes and the files of its areas:
//   {"objects": [ nodes ], "include": ["scenes/plaza/North", "scenes/plaza/South"]}
// An included file has the same form. The scene's own objects come first, then each include in order.
//
// Everything a load creates starts inactive; fields are set, then references and bindings are resolved (see
// object_path.h for how a path is looked up), then the roots are activated in order, so that the whole scene has
// been created and enabled before the first start hook runs. A file that is bad in any way (malformed or truncated
// JSON, an unknown key, class or name, a number out of range, a dangling reference, a cyclic include or template)
// gives one log line a fault, naming the file and the place, and the load creates nothing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/content_errors.h"
#include "engine/data/value.h"
#include "engine/math/math.h"
#include "engine/scene/module.h"
#include "engine/scene/scene_loader.h"

namespace eng {

class Object;
class World;
class SceneLoading;

class ContentLibrary final : public Module, public SceneLoader {
public:
    /// Serves `world` from the folder `root` (see FindContentFolder).
    ContentLibrary(World& world, std::filesystem::path root);
    ~ContentLibrary() override;

    /// content/ beside the executable, or in the nearest folder above it that has one (a build inside the
    /// checkout finds the checkout's), or an installed game's share/zorv-city/content. Empty when there is none.
    static std::filesystem::path FindContentFolder();
    /// The same, starting from `folder`.
    static std::filesystem::path FindContentFolder(const std::filesystem::path& folder);
    /// The world's library, or nullptr.
    static ContentLibrary* Of(World& world);

    const std::filesystem::path& root() const { return root_; }
    World& world() const { return world_; }

    /// The data asset at `path`, loaded on first use; the same object every time. nullptr (logged once) when
    /// the file is missing or bad, or its type is not T.
    Asset* LoadAsset(std::string_view path);
    template <class T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }

    /// A copy of the template at `path` in the world, under `parent`; active when the template's root is.
    Object* Instantiate(std::string_view path, Object* parent = nullptr);
    /// The same, placed at a world pose before anything in it is activated.
    Object* Instantiate(std::string_view path, Vec3 position, Quat rotation, Object* parent = nullptr);

    /// Loads content/scenes/NAME.json into the world at once (World::LoadScene calls this).
    bool Load(World& world, std::string_view name) override;
    /// Starts loading the scene over the coming frames, a step each frame; the scene in play goes on until the
    /// files are read, then is unloaded. A load started while another runs replaces it.
    std::shared_ptr<const SceneLoading> LoadSceneAsync(std::string name);

    /// The parsed file at `path` ("scenes/Plaza"), read once; nullptr (reported) when missing or malformed.
    /// `from` names where the path was written ("scenes/Plaza.json: objects[2].template") for a missing file.
    const Value* ReadFile(std::string_view path, std::string_view from = {});
    /// Every problem reported so far; the driver stops on them.
    const ContentErrors& errors() const { return errors_; }
    ContentErrors& errors() { return errors_; }

    std::string_view ModuleName() const override { return "content"; }
    void BeginFrame(World& world) override;

private:
    friend class SceneLoading;
    friend class TreeBuilder;

    Asset* LoadAssetFrom(std::string_view path, std::string_view from);
    Object* InstantiateAt(std::string_view path, const Vec3* position, const Quat* rotation, Object* parent);

    World& world_;
    std::filesystem::path root_;
    ContentErrors errors_;
    std::map<std::string, std::unique_ptr<Value>, std::less<>> files_;   ///< nullptr: missing or malformed.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;  ///< nullptr: missing or bad.
    std::vector<std::unique_ptr<Asset>> rejected_;
    std::shared_ptr<SceneLoading> loading_;
};

/// A scene being loaded over frames, for a loading screen to show.
class SceneLoading {
public:
    SceneLoading(ContentLibrary& library, std::string name);
    ~SceneLoading();

    const std::string& scene() const { return scene_; }
    /// 0 at the start, 1 when the scene is in play.
    float progress() const;
    bool done() const { return finished_; }
    /// Done without loading: the scene is unknown or bad (logged).
    bool failed() const { return failed_; }

    /// One step: a file read, or some root objects built. Returns done().
    bool Step();
    /// Cancels a load that has not finished; what it created is destroyed.
    void Cancel();

private:
    struct Work;

    void ReadNextFile();
    void Unload();
    void BuildSome();
    void Finish();

    ContentLibrary& library_;
    std::string scene_;
    std::unique_ptr<Work> work_;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace eng
