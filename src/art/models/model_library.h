#pragma once
// The generated model meshes, by name ("sedan/body", "props/cone"): each is built the first time it is asked for
// and shared from then on. Generators register themselves with a ModelRegistration.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace art {

using ModelBuilder = void (*)(eng::Mesh&);

/// The mesh of that name, or nullptr when no generator has it.
std::shared_ptr<const eng::Mesh> FindModelMesh(std::string_view name);
/// Every registered name, sorted.
std::vector<std::string> ModelMeshNames();

struct ModelRegistration {
    ModelRegistration(const char* name, ModelBuilder build);
};

}  // namespace art
