#pragma once
// The lock-on HUD: a square over every target the aircraft's guns found, the best one in the lock colour.

#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Skarn {

class TargetSquareUI;

class HelicopterTargetUIManager : public eng::Component {
public:
    eng::Ref<eng::Transform> Container;  ///< Parent of the squares.
    std::string TargetSquarePrefab;      ///< Template carrying a TargetSquareUI.
    eng::Color NormalColor{1, 1, 1, 1};
    eng::Color LockedColor{1, 0, 0, 1};

    static HelicopterTargetUIManager* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void ReceiveTargets(const std::vector<eng::Ref<eng::Transform>>& targets, eng::Transform* best);
    void ResetAll();

    int squareCount() const { return int(activeSquares_.size()); }
    eng::Transform* currentBest() const { return currentBest_.Get(); }

private:
    static inline eng::Ref<HelicopterTargetUIManager> instance_;
    std::map<eng::Ref<eng::Transform>, eng::Ref<TargetSquareUI>> activeSquares_;
    std::vector<eng::Ref<eng::Transform>> toRemove_;
    eng::Ref<eng::Transform> currentBest_;
};

}  // namespace Skarn
