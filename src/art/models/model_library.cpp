/*
 * Keeps a name-to-builder map that registrations fill, and builds a mesh on its first lookup;
 * later lookups share that one.
 */
#include "art/models/model_library.h"

#include <map>

namespace art {
namespace {

struct Entry {
    ModelBuilder build = nullptr;
    std::shared_ptr<const eng::Mesh> mesh;
};

// A function-local static is constructed on first call, so registrations running during static
// initialisation in other source files find the map ready, whatever their order.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

ModelRegistration::ModelRegistration(const char* name, ModelBuilder build) {
    Entries()[name].build = build;
}

std::shared_ptr<const eng::Mesh> FindModelMesh(std::string_view name) {
    auto it = Entries().find(name);
    if (it == Entries().end()) return nullptr;
    Entry& e = it->second;
    if (!e.mesh) {
        auto mesh = std::make_shared<eng::Mesh>();
        e.build(*mesh);
        e.mesh = mesh;
    }
    return e.mesh;
}

std::vector<std::string> ModelMeshNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries())
        names.push_back(name);
    return names;
}

}  // namespace art
