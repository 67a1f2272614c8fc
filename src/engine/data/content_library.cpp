/*
 * Reads JSON files under the content root and makes shared assets, single object trees and whole
 * scenes from them. Assets and scene files come through ReadFile, which keeps every parsed value,
 * and problems gather in errors_. Objects go through a TreeBuilder in a fixed order: build,
 * resolve references, then activate, or discard on failure. A scene load is split into the phases
 * Files, Unload, Build and Finish; BeginFrame advances it one step a frame, while Load runs all
 * the steps in one call.
 */
#include "engine/data/content_library.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/data/field_io.h"
#include "engine/data/json.h"
#include "engine/data/tree_builder.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

/// Content paths stay inside content/: no absolute paths, no "..".
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.starts_with('/') || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The `<=` matters for a trailing slash: after "a/" start equals the size, and the empty last
    // part is still looked at and refused.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// False only when the file cannot be opened; `out` is then untouched. An empty file counts as read
// and gives an empty string.
bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// The link /proc/self/exe names the running program on Linux, whatever folder it was started from.
// When it cannot be read, the current folder stands in.
fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

constexpr std::array<std::string_view, 2> kSceneKeys = {"objects", "include"};

}  // namespace

ContentLibrary::ContentLibrary(World& world, fs::path root) : world_(world), root_(std::move(root)) {}

ContentLibrary::~ContentLibrary() {
    if (world_.sceneLoader() == this) world_.SetSceneLoader(nullptr);
}

fs::path ContentLibrary::FindContentFolder() {
    return FindContentFolder(ExecutableFolder());
}

fs::path ContentLibrary::FindContentFolder(const fs::path& folder) {
    std::error_code ec;
    // Climbs from the folder towards the root, so the nearest match wins. The root is its own
    // parent, which is what ends the loop; an empty path is returned when nothing matched.
    for (fs::path at = fs::absolute(folder, ec); !at.empty(); at = at.parent_path()) {
        // Beside the program in a checkout's build, or where an installed program's data lies (bin/ and share/).
        for (fs::path candidate : {at / "content", at / "share" / "zorv-city" / "content"})
            if (fs::is_directory(candidate, ec)) return candidate;
        if (at == at.parent_path()) break;
    }
    return {};
}

ContentLibrary* ContentLibrary::Of(World& world) {
    return world.module<ContentLibrary>();
}

// `from` is the place that named this path, and is empty when the caller asked for the file
// directly. The returned value belongs to files_; it sits behind a unique_ptr, so pointers into it
// hold while the map grows.
const Value* ContentLibrary::ReadFile(std::string_view path, std::string_view from) {
    if (auto it = files_.find(path); it != files_.end()) return it->second.get();
    std::string label = fmt::format("{}.json", path);
    std::unique_ptr<Value> parsed;
    std::string text;
    // A path that is refused or missing is blamed on the place that named it, as in
    // "scenes/Plaza.json: include[0]: scenes/Shop.json: not a path inside content/". Without such
    // a place the file's own label leads the line.
    auto where = [&](std::string_view what) {
        return from.empty() ? std::string(what) : fmt::format("{}: {}", label, what);
    };
    std::string file = from.empty() ? label : std::string(from);
    if (!IsSafePath(path)) {
        errors_.Report(file, "", where("not a path inside content/"));
    } else if (!ReadText(root_ / label, text)) {
        errors_.Report(file, "", where(fmt::format("no such file in {}", root_.string())));
    } else {
        auto value = std::make_unique<Value>();
        JsonError error;
        if (ParseJson(text, *value, error))
            parsed = std::move(value);
        else
            errors_.Report(label, error.line ? fmt::format("line {}, column {}", error.line, error.column) : "",
                           error.message);
    }
    const Value* result = parsed.get();
    files_.emplace(std::string(path), std::move(parsed));
    return result;
}

Asset* ContentLibrary::LoadAsset(std::string_view path) {
    return LoadAssetFrom(path, {});
}

Asset* ContentLibrary::LoadAssetFrom(std::string_view path, std::string_view from) {
    // A path that failed before has a null entry, so it gives null again without a second report.
    if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
    // Kept before its fields are read, so that assets that name each other get the same objects.
    auto& slot = assets_[std::string(path)];
    const Value* file = ReadFile(path, from);
    if (!file) return nullptr;
    std::string label = fmt::format("{}.json", path);
    const Value* type = file->IsObject() ? file->Find("type") : nullptr;
    if (!type || !type->IsString()) {
        errors_.Report(label, "type", "wanted the name of an asset class");
        return nullptr;
    }
    const AssetType* assetType = Registry::Instance().FindAsset(type->AsString());
    if (!assetType) {
        errors_.Report(label, "type", fmt::format("no asset class named '{}'", type->AsString()));
        return nullptr;
    }
    // From here on a nested load of the same path finds this object. If A names B and B names A, B
    // receives A while A's fields are still being read, and B's OnLoaded runs before A's. OnLoaded
    // must therefore not count on the assets it points at being complete.
    slot.reset(assetType->create());
    slot->path_ = std::string(path);
    Asset* asset = slot.get();
    ReadContext context;
    context.file = label;
    context.errors = &errors_;
    context.findAsset = [this](std::string_view p, std::string_view f) { return LoadAssetFrom(p, f); };
    static constexpr std::array<std::string_view, 1> kAssetKeys = {"type"};
    if (!ReadFields(*asset, *file, context, "", kAssetKeys)) {
        // Kept alive: another asset may already point at it.
        rejected_.push_back(std::move(assets_[std::string(path)]));
        return nullptr;
    }
    asset->OnLoaded();
    return asset;
}

Object* ContentLibrary::Instantiate(std::string_view path, Object* parent) {
    return InstantiateAt(path, nullptr, nullptr, parent);
}

Object* ContentLibrary::Instantiate(std::string_view path, Vec3 position, Quat rotation, Object* parent) {
    return InstantiateAt(path, &position, &rotation, parent);
}

// Builds from a made-up node, {"template": path}, so that an instantiated object takes the same
// road as one in a scene file. `position` and `rotation` go together: both set or both null, since
// only the first is tested. Null leaves the pose the builder gave.
Object* ContentLibrary::InstantiateAt(std::string_view path, const Vec3* position, const Quat* rotation,
                                      Object* parent) {
    Value node = Value::MakeObject();
    node.Set("template", Value(std::string(path)));
    TreeBuilder builder(*this);
    Object* object = builder.BuildRoot(node, "(instantiate)", "", parent);
    builder.ResolveReferences();
    if (!object || !builder.ok()) {
        builder.Discard();
        return nullptr;
    }
    // The pose is set before activation, so components wake up with the object already in its
    // place.
    if (position) object->transform().SetPose(*position, *rotation);
    builder.Activate();
    return object;
}

// Scenes

bool ContentLibrary::Load(World& world, std::string_view name) {
    if (&world != &world_) {
        log::Error("[Content] a library serves one world");
        return false;
    }
    // The cancelled load stays in loading_, finished, until the next BeginFrame drops it.
    if (loading_) loading_->Cancel();
    SceneLoading loading(*this, std::string(name));
    while (!loading.Step()) {
    }
    return !loading.failed();
}

// Only sets the load up; its first file is read at the next BeginFrame. A load still running is
// cancelled, and whoever holds its pointer sees it finished and failed.
std::shared_ptr<const SceneLoading> ContentLibrary::LoadSceneAsync(std::string name) {
    if (loading_) loading_->Cancel();
    loading_ = std::make_shared<SceneLoading>(*this, std::move(name));
    return loading_;
}

// One step a frame. A scene of one file and 20 root objects takes six: one to read, one to unload,
// three to build (8, 8 and 4) and one to finish. The caller's shared pointer keeps the outcome
// readable after the reset.
void ContentLibrary::BeginFrame(World& world) {
    if (!loading_) return;
    if (loading_->Step()) loading_.reset();
}

// What a load carries from one step to the next. The nodes in `roots` point into values owned by
// the library's file cache, so they are not copied.
struct SceneLoading::Work {
    struct PendingFile {
        std::string path;
        std::vector<std::string> chain;  ///< The includes that led here, for cycles.
        std::string from;                ///< "scenes/Plaza.json: include[0]", or empty for the scene itself.
    };
    struct RootNode {
        const Value* node;
        std::string file;
        std::string place;
    };

    explicit Work(ContentLibrary& library) : builder(library) {}

    enum class Phase { Files, Unload, Build, Finish } phase = Phase::Files;
    std::vector<PendingFile> files;  ///< A stack: the next file is at the back.
    size_t filesRead = 0;
    std::set<std::string> included;
    std::vector<RootNode> roots;
    size_t built = 0;
    TreeBuilder builder;
    int errorsAtStart = 0;
};

// The scene's own path starts both the include chain and the set of included files, so a file that
// includes the scene again is caught as a cycle.
SceneLoading::SceneLoading(ContentLibrary& library, std::string name)
    : library_(library), scene_(std::move(name)), work_(std::make_unique<Work>(library)) {
    work_->errorsAtStart = library.errors().count();
    std::string path = "scenes/" + scene_;
    work_->files.push_back({path, {path}, {}});
    work_->included.insert(path);
}

// Defined here because the unique_ptr needs the complete Work to delete it.
SceneLoading::~SceneLoading() = default;

float SceneLoading::progress() const {
    if (finished_) return 1;
    const Work& w = *work_;
    switch (w.phase) {
        case Work::Phase::Files:
            // The sum is never zero, as the scene itself is either waiting or read. The value can
            // fall when a file brings many includes: one read and one waiting gives 0.05, then two
            // read and eight waiting gives 0.02.
            return 0.1f * float(w.filesRead) / float(w.filesRead + w.files.size());
        case Work::Phase::Unload:
            return 0.1f;
        case Work::Phase::Build:
            // With 8 of 40 roots built this is 0.1 + 0.85 * 0.2 = 0.27. A scene without roots
            // counts as fully built, which avoids 0 / 0.
            return 0.1f + 0.85f * (w.roots.empty() ? 1.0f : float(w.built) / float(w.roots.size()));
        case Work::Phase::Finish:
            return 0.95f;
    }
    return 0;
}

// Does one piece of the current phase and returns true once the load is over, failed or not.
// Further calls change nothing.
bool SceneLoading::Step() {
    if (finished_) return true;
    switch (work_->phase) {
        case Work::Phase::Files:
            ReadNextFile();
            break;
        case Work::Phase::Unload:
            Unload();
            break;
        case Work::Phase::Build:
            BuildSome();
            break;
        case Work::Phase::Finish:
            Finish();
            break;
    }
    return finished_;
}

// Takes one file off the stack, collects its root objects and pushes its includes. The walk is
// depth first: if A includes B and C, and B includes D, the order is A, B, D, C, and the roots are
// built in that order too.
void SceneLoading::ReadNextFile() {
    Work& w = *work_;
    Work::PendingFile next = std::move(w.files.back());
    w.files.pop_back();
    ++w.filesRead;
    const Value* file = library_.ReadFile(next.path, next.from);
    std::string label = next.path + ".json";
    if (file && !file->IsObject()) {
        library_.errors().Report(label, "", "wanted a scene: {\"objects\": [...], \"include\": [...]}");
    } else if (file) {
        for (const auto& [key, v] : file->Entries())
            if (std::find(kSceneKeys.begin(), kSceneKeys.end(), key) == kSceneKeys.end())
                library_.errors().Report(label, key, "unknown key");
        if (const Value* objects = file->Find("objects")) {
            if (!objects->IsArray())
                library_.errors().Report(label, "objects", "wanted a list of object nodes");
            else
                for (size_t i = 0; i < objects->Size(); ++i)
                    w.roots.push_back({&(*objects)[i], label, fmt::format("objects[{}]", i)});
        }
        if (const Value* include = file->Find("include")) {
            if (!include->IsArray()) {
                library_.errors().Report(label, "include", "wanted a list of scene file paths");
            } else {
                // Pushed last first, so that they are read in the order written.
                std::vector<Work::PendingFile> found;
                for (size_t i = 0; i < include->Size(); ++i) {
                    const Value& item = (*include)[i];
                    std::string place = fmt::format("include[{}]", i);
                    if (!item.IsString()) {
                        library_.errors().Report(label, place, "wanted a scene file path");
                        continue;
                    }
                    const std::string& path = item.AsString();
                    // Tested before the set below, which holds every path of the chain as well and
                    // would call a cycle a mere repeat. The chain shows the way round, as in
                    // "scenes/A -> scenes/B -> scenes/A".
                    if (std::find(next.chain.begin(), next.chain.end(), path) != next.chain.end()) {
                        std::string chain;
                        for (const auto& c : next.chain)
                            chain += c + " -> ";
                        library_.errors().Report(label, place, fmt::format("include cycle: {}{}", chain, path));
                        continue;
                    }
                    // The set spans the whole scene, so two different files may not include the
                    // same third one.
                    if (!w.included.insert(path).second) {
                        library_.errors().Report(label, place, fmt::format("'{}' is included twice", path));
                        continue;
                    }
                    auto chain = next.chain;
                    chain.push_back(path);
                    found.push_back({path, std::move(chain), label + ": " + place});
                }
                for (auto it = found.rbegin(); it != found.rend(); ++it)
                    w.files.push_back(std::move(*it));
            }
        }
    }
    // Errors are judged only after the last file, so one try reports the problems of them all.
    if (!w.files.empty()) return;
    if (library_.errors().count() != w.errorsAtStart) {
        // The scene in play stays when the new one cannot be read.
        failed_ = finished_ = true;
        return;
    }
    w.phase = Work::Phase::Unload;
}

// The old scene is gone from here on; a failure in a later phase does not bring it back.
void SceneLoading::Unload() {
    World& world = library_.world();
    world.UnloadScene();
    world.BeginScene(scene_);
    work_->phase = Work::Phase::Build;
}

void SceneLoading::BuildSome() {
    // Root objects built a step; a loading screen sees progress between them.
    constexpr size_t kRootsPerStep = 8;
    Work& w = *work_;
    for (size_t n = 0; n < kRootsPerStep && w.built < w.roots.size(); ++n, ++w.built) {
        const auto& root = w.roots[w.built];
        // The result is not looked at here: the builder remembers a failure, and Finish asks it
        // through ok().
        w.builder.BuildRoot(*root.node, root.file, root.place, nullptr);
    }
    if (w.built == w.roots.size()) w.phase = Work::Phase::Finish;
}

// References wait until every root exists, since an object may name one from a later file. Nothing
// is activated unless the whole scene is good, and the world hears SceneLoaded only after
// activation.
void SceneLoading::Finish() {
    Work& w = *work_;
    w.builder.ResolveReferences();
    if (!w.builder.ok()) {
        w.builder.Discard();
        failed_ = true;
    } else {
        w.builder.Activate();
        library_.world().SceneLoaded();
    }
    finished_ = true;
}

// Drops the objects built so far without activating them. A load that has already finished is left
// as it is, so its scene stays.
void SceneLoading::Cancel() {
    if (finished_) return;
    work_->builder.Discard();
    failed_ = finished_ = true;
}

}  // namespace eng
