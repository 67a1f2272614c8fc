#pragma once
// Two driving axes, each in [-1, 1]: steering (negative to the left) and throttle (negative backwards).

namespace Trov::UrbanSystem::Internal {

class IUIInput {
public:
    virtual ~IUIInput() = default;
    virtual float GetHorizontalInput() = 0;
    virtual float GetVerticalInput() = 0;
};

}  // namespace Trov::UrbanSystem::Internal
