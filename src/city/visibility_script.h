#pragma once
// Sits beside a renderer and remembers whether any camera sees it, so that the population takes back only what
// nobody is looking at.

#include "engine/scene/component.h"

namespace Trov::UrbanSystem::Internal {

class VisibilityScript : public eng::Component {
public:
    void OnVisible() override;
    void OnInvisible() override;

    void Reset();
    bool IsNotInView() const { return _neverBeenVisible || _readyToRemove; }

private:
    bool _readyToRemove = false;
    bool _neverBeenVisible = true;
};

}  // namespace Trov::UrbanSystem::Internal
