#pragma once
// Holds the scene's vehicle code catalogue for whoever looks for it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace OpenWorldZorv {

class CheatCodeDatabase;

class CheatCodeManagerZorv : public eng::Component {
public:
    eng::Ref<CheatCodeDatabase> cheatCodeDatabase;

    void Describe(eng::Fields& f) override;
};

}  // namespace OpenWorldZorv
