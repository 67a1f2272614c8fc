#pragma once
// A piece of armour, worn on the body.

#include "core/items/item.h"

namespace QM_Core {

class ArmorItem : public Item {};

}  // namespace QM_Core
