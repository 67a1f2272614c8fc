#pragma once
// What using, equipping and unequipping an item does beyond the equipper's own work. The base allows everything
// and does nothing; content may name one on a category or an item.

#include "engine/data/asset.h"

namespace eng {
class Object;
}

namespace QM_Core {

class Item;

class ItemAction : public eng::Asset {
public:
    virtual bool CanUse(Item& item, eng::Object* character) { return true; }
    virtual void OnUse(Item& item, eng::Object* character) {}
    virtual bool CanEquip(Item& item, eng::Object* character) { return true; }
    virtual void OnEquip(Item& item, eng::Object* character) {}
    virtual void OnUnequip(Item& item, eng::Object* character) {}
};

}  // namespace QM_Core
