#pragma once
// What an item needs of the component that shows carried items on a character's body.

namespace QM_Core {

class Item;

class IItemAttacher {
public:
    virtual ~IItemAttacher() = default;
    virtual void AttachItem(Item& item, bool disableItemAfterAttach) = 0;
    virtual void DettachItem(Item& item, bool enableDefaultItems) = 0;
};

}  // namespace QM_Core
