#pragma once
// Plays the treasure chest's little clips: its lid swung open or rattling as it waits, from a few keys of the
// lid's angle, with events that call methods of the chest's components by name at points of a clip.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Transform;
}

namespace OpenWorldZorv {

struct BoxClipKey {
    float time = 0;      ///< s
    float lidAngle = 0;  ///< deg the lid stands open.
    float lift = 0;      ///< m the box rises, for a hop.

    void Describe(eng::Fields& f);
};

struct BoxClipEvent {
    float time = 0;  ///< Normalised, 0..1 of the clip.
    std::string method;

    void Describe(eng::Fields& f);
};

struct BoxClip {
    std::string name;
    float length = 1;  ///< s
    bool loop = false;
    std::vector<BoxClipKey> keys;
    std::vector<BoxClipEvent> events;

    void Describe(eng::Fields& f);
};

class BoxClipPlayer : public eng::Component {
public:
    eng::Ref<eng::Transform> lid;   ///< Turns about its own x axis.
    eng::Ref<eng::Transform> body;  ///< Rises with the keys' lift.
    std::vector<BoxClip> clips;

    void Describe(eng::Fields& f) override;
    void OnDisable() override;

    /// Plays the clip of that name from its start; an unknown name is logged and stops nothing.
    void Play(const std::string& clipName);
    const std::string& playing() const { return playing_; }

private:
    eng::Routine Run(size_t clip);
    void Pose(const BoxClip& clip, float seconds);

    eng::RoutineHandle run_;
    std::string playing_;
};

}  // namespace OpenWorldZorv
