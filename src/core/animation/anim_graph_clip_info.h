#pragma once
// How the animation graph plays one clip: transitions, a speed curve (optionally as the game's time scale),
// gravity during the action, timed events and end events. Items, attacks, reactions and missions hold these.

#include <string_view>
#include <vector>

#include "core/animation/animation_event_data.h"
#include "core/animation/value_modifier.h"
#include "engine/math/math.h"

namespace eng {
class Clip;
}

namespace QM_Core {

struct EventTargetType;

struct AnimGraphClipInfo {
    eng::Clip* clip = nullptr;
    bool customAnimationSpeed = false;  ///< Drive the playback speed by speedModifier.
    /// With customAnimationSpeed: scale the game's time scale instead of the clip's speed.
    bool useAsGlobalTimeScale = false;
    ValueModifier speedModifier{eng::Vec4(0, 0, 1, 3)};
    bool useGravity = true;  ///< Fighters apply gravity while this clip plays.
    ValueModifier gravityModifier{eng::Vec4(0, -2, 1, 4)};
    bool showDetails = false;
    /// s, in (x) and out (y); replaces the transitions of a play call whenever this has a clip.
    eng::Vec2 TranistionInAndOut{0.2f, 0.2f};
    std::vector<AnimationEventData> events;
    std::vector<AnimationEventData> onEndAnimation;
    bool serialized = false;

    AnimGraphClipInfo() = default;
    explicit AnimGraphClipInfo(eng::Clip* c) : clip(c) {}

    float frameRate() const;  ///< 30 without a clip.
    float length() const;     ///< s; 0 without a clip.
    explicit operator eng::Clip*() const { return clip; }
    /// The type that clip events of this name call into; see TypeCache.
    static const EventTargetType* FindTypeByName(std::string_view className);

    void Describe(eng::Fields& f);
};

}  // namespace QM_Core
