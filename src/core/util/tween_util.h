#pragma once
// A position tween for any scene object and an alpha fade for a UI image, both in real time, so that they keep
// their speed while the game is slowed or paused.

#include <functional>

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Object;
class UiImage;
}  // namespace eng

namespace QM_Util {

class TweenUtil {
public:
    /// Runs TweenPositionAsync on the first component of target besides its transform; logged and skipped when it
    /// has none.
    static void TweenPosition(eng::Object& target, eng::Vec3 endPos, float duration,
                              std::function<void()> onComplete = {});
    /// Moves target's world position in a straight line to endPos over duration real seconds, then calls
    /// onComplete. A duration of 0 or less lands at once.
    static eng::Routine TweenPositionAsync(eng::Ref<eng::Object> target, eng::Vec3 endPos, float duration,
                                           std::function<void()> onComplete = {});
    /// Shows the image's object and fades its alpha to targetAlpha over duration real seconds. A fade to 0 leaves
    /// the object shown; hiding it is the caller's business.
    static eng::Routine TweenAlphaAsync(eng::Ref<eng::UiImage> image, float targetAlpha, float duration,
                                        std::function<void()> onComplete = {});
};

}  // namespace QM_Util
