#pragma once
// A place the driver's goto can name: the hero is put on this object, facing its forward.

#include <string>

#include "engine/scene/component.h"

namespace app {

class NamedPlace : public eng::Component {
public:
    std::string placeName;  ///< What scripts call it; empty: the object's name.

    void Describe(eng::Fields& f) override;
    const std::string& PlaceName() const { return placeName.empty() ? name() : placeName; }
};

}  // namespace app
