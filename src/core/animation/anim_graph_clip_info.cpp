/*
 * Answers a clip's timing queries with fallbacks for an empty clip, forwards event type lookups to
 * TypeCache, and lists the fields for reading and writing.
 */
#include "core/animation/anim_graph_clip_info.h"

#include "core/animation/type_cache.h"
#include "engine/animation/clip.h"
#include "engine/data/fields.h"

namespace QM_Core {

float AnimGraphClipInfo::frameRate() const {
    return clip ? eng::Clip::kBakeRate : 30.0f;
}

float AnimGraphClipInfo::length() const {
    return clip ? clip->duration() : 0.0f;
}

const EventTargetType* AnimGraphClipInfo::FindTypeByName(std::string_view className) {
    return TypeCache::FindTypeByName(className);
}

void AnimGraphClipInfo::Describe(eng::Fields& f) {
    f("clip", clip);
    f("customAnimationSpeed", customAnimationSpeed);
    f("useAsGlobalTimeScale", useAsGlobalTimeScale);
    f("speedModifier", speedModifier);
    f("useGravity", useGravity);
    f("gravityModifier", gravityModifier);
    f("showDetails", showDetails);
    f("TranistionInAndOut", TranistionInAndOut, {.unit = "s", .min = 0});
    f("events", events);
    f("onEndAnimation", onEndAnimation);
    f("serialized", serialized);
    // Set after the field above is read, so it overrides a stored false: whatever came through a
    // read ends up marked true.
    if (f.IsReading()) serialized = true;
}

}  // namespace QM_Core
