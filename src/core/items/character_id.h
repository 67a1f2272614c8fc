#pragma once
// Who a character is, for per-character attach offsets: a new id at construction, or the one stored with the scene.

#include <string>

#include "engine/scene/component.h"

namespace QM_Core {

class CharacterID : public eng::Component {
public:
    CharacterID();
    std::string id;

    void Describe(eng::Fields& f) override;
};

}  // namespace QM_Core
