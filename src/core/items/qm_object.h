#pragma once
// The identified data asset that items derive from; databases find them by id.

#include <string>

#include "engine/data/asset.h"

namespace QM_Core {

class QMObject : public eng::Asset {
public:
    std::string id;

    void Describe(eng::Fields& f) override;
    /// A file without an id gets a new one as it loads.
    void OnLoaded() override;
    /// A new random id: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
    void GenerateID();
};

/// A new random id in the form GenerateID gives.
std::string NewGuid();

}  // namespace QM_Core
