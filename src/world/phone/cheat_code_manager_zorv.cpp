/*
 * Registers a component that carries a reference to the vehicle code catalogue and exposes it as a
 * data field.
 */
#include "world/phone/cheat_code_manager_zorv.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "world/phone/cheat_code_database.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<CheatCodeManagerZorv> registration("CheatCodeManagerZorv");
}

void CheatCodeManagerZorv::Describe(eng::Fields& f) {
    f("cheatCodeDatabase", cheatCodeDatabase);
}

}  // namespace OpenWorldZorv
