#pragma once
// A clip as data: a few key poses given as positions of the hips, hands and feet (relative to the animated
// object's origin) with the directions the chest and head face, a root path, timed events and curves. At load
// the keys are solved by IK into bone rotations at 60 frames a second. A gait (stride and speed) generates its
// own keys: planted feet move back exactly as fast as the root moves on, so they do not slide.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/data/asset.h"

namespace eng {

class Fields;
class Object;

struct ClipKey {
    float time = 0;  ///< s
    Vec3 hips{0, 0.93f, 0};
    Vec3 chest{0, 0, 1};  ///< Where the chest faces.
    Vec3 head{0, 0, 1};   ///< Where the face looks.
    Vec3 leftHand{-0.2f, 0.88f, 0.02f};
    Vec3 rightHand{0.2f, 0.88f, 0.02f};
    Vec3 leftFoot{-0.1f, 0.08f, 0};  ///< The ankle.
    Vec3 rightFoot{0.1f, 0.08f, 0};
    // Points the elbows and knees bend toward; zero bends them the natural way.
    Vec3 leftElbow{0}, rightElbow{0}, leftKnee{0}, rightKnee{0};
    float leftFootPitch = 0, rightFootPitch = 0;  ///< deg, toes down.
    float leftGrip = 0, rightGrip = 0;            ///< 0 open hand .. 1 fist.

    void Describe(Fields& f);
};

/// A point of the path the animated object follows.
struct RootKey {
    float time = 0;  ///< s
    Vec3 position{0};
    float yaw = 0;  ///< deg, positive turns right.

    void Describe(Fields& f);
};

enum class EventArgument : uint8_t { None, Bool, Int, Float, String };
constexpr auto EnumNames(EventArgument) {
    return NameList("None", "Bool", "Int", "Float", "String");
}

/// Calls a method by name on the animated object's components when the clip passes `time`.
struct ClipEvent {
    float time = 0;  ///< Normalised, 0..1 of the clip.
    std::string method;
    EventArgument argument = EventArgument::None;
    float number = 0;  ///< Bool, Int and Float arguments.
    std::string text;  ///< String argument.

    void Describe(Fields& f);
};

struct CurveKey {
    float time = 0;  ///< s
    float value = 0;
    void Describe(Fields& f);
};

/// A value over the clip's time; an animator float parameter of the same name follows it while the clip plays.
struct Curve {
    std::string name;
    std::vector<CurveKey> keys;

    /// Linear between keys, held beyond them.
    float Evaluate(float seconds) const;
    void Describe(Fields& f);
};

/// A looping walk or run generated from its stride and speed. The settings left at -1 follow from the speed,
/// from a walk's (at 2 m/s and below) to a run's (at 4 m/s and above).
struct Gait {
    float stride = 0;     ///< m, one step; 0: no gait.
    float speed = 0;      ///< m/s
    float stance = -1;    ///< Share of the cycle a foot is on the ground (walk 0.6, run 0.35).
    float lift = -1;      ///< m, foot height in the swing (walk 0.12, run 0.3).
    float bob = -1;       ///< m, hips up and down (walk 0.02, run 0.04).
    float armSwing = -1;  ///< m, hands forward and back (walk 0.2, run 0.3).
    float lean = -1;      ///< deg, chest forward (walk 3, run 12).
    float width = 0.1f;   ///< m, each foot from the middle line.

    float Cycle() const { return speed > 0 ? 2 * stride / speed : 0; }
    /// The same with every automatic setting filled in.
    Gait Resolved() const;
    void Describe(Fields& f);
};

class Clip : public Asset {
public:
    static constexpr float kBakeRate = 60;  ///< Frames a second.

    std::string name;  ///< What clip tables and states call it; the asset path when empty.
    bool loop = false;
    /// s; 0: the last key's time (or a gait's cycle). A looping clip comes back to its first key at `length`, so a
    /// key at `length` itself only closes the loop.
    float length = 0;
    std::vector<ClipKey> keys;
    std::vector<RootKey> root;
    std::vector<ClipEvent> events;
    std::vector<Curve> curves;
    Gait gait;

    void Describe(Fields& f) override;
    void OnLoaded() override;

    /// Solves the keys into frames. False, with a logged error naming the clip, when it cannot.
    bool Bake();
    bool baked() const { return !frames_.empty(); }
    const std::string& error() const { return error_; }
    std::string_view DisplayName() const;

    /// s; never below one baked frame.
    float duration() const;
    /// The pose at a time; a looping clip wraps, another holds its ends.
    void Sample(float seconds, Pose& out) const;
    /// The root's place and heading at a time of the first cycle, relative to its start.
    RootDelta RootAt(float seconds) const;
    /// How the root moves from one time to another; a looping clip may cross any number of cycles.
    RootDelta RootMotion(float fromSeconds, float toSeconds) const;
    /// False when the clip has no curve of this name.
    bool CurveValue(std::string_view curve, float seconds, float& out) const;
    /// The key pose at a time, as the IK saw it.
    ClipKey KeyAt(float seconds) const;

private:
    float LocalTime(float seconds) const;
    ClipKey GaitKey(float seconds) const;
    ClipKey InterpolateKeys(float seconds) const;
    bool Fail(std::string message);

    std::vector<Pose> frames_;
    std::string error_;
};

/// Solves one key pose into bone rotations.
Pose SolveKey(const ClipKey& key);
/// Poses the skeleton under `owner` as the clip has it at a time (contact sheets, previews); false without one.
bool ShowClip(Object& owner, const Clip& clip, float seconds);

}  // namespace eng
