#pragma once
// A request to bring one body part of a character to a spot during a clip, with the animator's target matching:
// the part, the spot, the window of the clip (normalised times) in which it travels there, and the weights of the
// axes that count. Parkour and climbing moves build one for each matched clip.

#include "engine/animation/skeleton.h"
#include "engine/math/math.h"

namespace QM_Core {

struct TargetMatchParams {
    eng::Vec3 pos{0};  ///< Where `target` must arrive, world space.
    eng::Quat rot = eng::Identity();
    eng::AvatarTarget target = eng::AvatarTarget::Root;
    eng::AvatarTarget startTarget = eng::AvatarTarget::Root;  ///< The part whose movement opens the window.
    float startTime = 0;                                      ///< Normalised.
    float endTime = 0;                                        ///< Normalised.
    eng::Vec3 startPos{0};                                    ///< The character's position as the window opens.
    eng::Vec3 endPos{0};                                      ///< The character's position as it closes.
    eng::Vec3 posWeight{1};                                   ///< Per-axis weights of the position.
};

}  // namespace QM_Core
