/*
 * Gives each character component a fresh id when constructed and describes it as a field, so a
 * stored id can take its place.
 */
#include "core/items/character_id.h"

#include "core/items/qm_object.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace QM_Core {
namespace {
eng::ComponentRegistration<CharacterID> registration("CharacterID");
}

CharacterID::CharacterID() : id(NewGuid()) {}

void CharacterID::Describe(eng::Fields& f) {
    f("id", id);
}

}  // namespace QM_Core
