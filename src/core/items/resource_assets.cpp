/*
 * Finds assets by class in two passes over content: it first gathers the sorted paths of the JSON
 * files, then reads each file's "type" and loads only those whose class passes the caller's test.
 */
#include "core/items/resource_assets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "engine/data/content_library.h"
#include "engine/data/value.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace fs = std::filesystem;
namespace {

/// Content paths of every file under the root: relative, without ".json", sorted.
std::vector<std::string> ContentPaths(const fs::path& root) {
    std::vector<std::string> paths;
    // A failed walk, for example over a missing root, sets `ec` and ends the loop; the paths
    // gathered so far are still returned.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path relative = it->path().lexically_relative(root);
        // With the extension dropped, "a/b.json" under the root becomes "a/b", with forward
        // slashes on every platform.
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    // Directory iteration has no specified order; FirstAsset depends on this sort for a stable
    // pick.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::vector<eng::Asset*> LoadAssetsWhere(eng::ContentLibrary& content, bool (*isA)(const eng::Asset&)) {
    std::vector<eng::Asset*> found;
    // Whether each asset class passes, asked of a throw-away instance once per class.
    std::map<std::string, bool, std::less<>> classPasses;
    for (const std::string& path : ContentPaths(content.root())) {
        const eng::Value* file = content.ReadFile(path);
        const eng::Value* type = file && file->IsObject() ? file->Find("type") : nullptr;
        if (!type || !type->IsString()) continue;
        auto known = classPasses.find(type->AsString());
        // An unregistered type gives a null probe and is remembered as failing, so its other files
        // are skipped without another lookup.
        if (known == classPasses.end()) {
            const eng::AssetType* assetType = eng::Registry::Instance().FindAsset(type->AsString());
            std::unique_ptr<eng::Asset> probe(assetType ? assetType->create() : nullptr);
            known = classPasses.emplace(type->AsString(), probe && isA(*probe)).first;
        }
        if (!known->second) continue;
        if (eng::Asset* asset = content.LoadAsset(path)) found.push_back(asset);
    }
    return found;
}

}  // namespace QM_Core
