#pragma once
// The swing hook as an item: what it is, how it is held, and the clips of throwing the rope with either hand.

#include <vector>

#include "core/animation/anim_graph_clip_info.h"
#include "core/items/equippable_item.h"

namespace QM_SwingSystem {

class SwingHookItem : public QM_ThirdPerson::EquippableItem {
public:
    /// The first entry plays when that hand throws; with none, the animator's own throw plays.
    std::vector<QM_Core::AnimGraphClipInfo> RightHandRopeThrowClip;
    std::vector<QM_Core::AnimGraphClipInfo> LeftHandRopeThrowClip;

    void Describe(eng::Fields& f) override;
    void SetCategory(eng::ContentLibrary& content) override;
};

}  // namespace QM_SwingSystem
