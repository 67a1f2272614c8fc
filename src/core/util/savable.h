#pragma once
// The save contract: a component hands out a record of its state and takes one back.

#include <memory>
#include <typeindex>

namespace QM_Core {

struct SaveData {
    virtual ~SaveData() = default;
};

class ISavable {
public:
    virtual ~ISavable() = default;
    virtual std::unique_ptr<SaveData> CaptureState() = 0;
    /// A record of another type is ignored.
    virtual void RestoreState(const SaveData& state) = 0;
    virtual std::type_index GetSavaDataType() const = 0;
};

}  // namespace QM_Core
