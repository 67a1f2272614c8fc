/*
 * Turns a clip's written keys, or the walk described by its gait, into a row of evenly spaced
 * poses, and answers questions about pose, root travel and curves at a given time. Bake does the
 * costly work once after loading: it checks and sorts the keys, settles the length, then passes
 * each moment through KeyAt and SolveKey into frames_. Sample just blends two neighbouring frames,
 * while RootMotion and CurveValue read the sorted keys directly. After a failed bake frames_ is
 * empty and Sample gives the default pose.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ik.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {

AssetRegistration<Clip> registration("Clip");

constexpr float kPi = 3.14159265358979f;
constexpr float kAnkleHeight = 0.08f;
/// Hip joint to ankle, a little short of straight so that the knee keeps a bend.
constexpr float kLegReach = 0.80f;

// Passes through p1 at u = 0 and p2 at u = 1, while p0 and p3 shape the slopes there. Uneven time
// between the keys is not taken into account.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    if (p1 == p2) return p1;  // A held pose stays held, whatever its neighbours do.
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// A direction left at zero means forward, so keys need not give one.
Vec3 Direction(Vec3 v) {
    Vec3 n = Normalized(v);
    return n == Vec3(0) ? kForward : n;
}

// Zero stands for "no hint". The pointer refers to the argument itself, which must outlive its
// use.
const Vec3* HintOf(const Vec3& hint) {
    return hint == Vec3(0) ? nullptr : &hint;
}

// Mixing a real hint with an unset one would drag it toward the origin, so then the nearer key's
// value is taken, changing over at u = 0.5.
Vec3 PickHint(Vec3 a, Vec3 b, float u) {
    if (a != Vec3(0) && b != Vec3(0)) return Lerp(a, b, u);
    return u < 0.5f ? a : b;
}

/// Interpolates every field of two keys, with their neighbours shaping the positions.
ClipKey Blend(const ClipKey& k0, const ClipKey& k1, const ClipKey& k2, const ClipKey& k3, float u) {
    // Starting from a copy leaves `time` at k1's value, as nothing below blends it.
    ClipKey out = k1;
    auto curve = [&](Vec3 ClipKey::*field) { out.*field = CatmullRom(k0.*field, k1.*field, k2.*field, k3.*field, u); };
    for (Vec3 ClipKey::*field : {&ClipKey::hips, &ClipKey::chest, &ClipKey::head, &ClipKey::leftHand,
                                 &ClipKey::rightHand, &ClipKey::leftFoot, &ClipKey::rightFoot})
        curve(field);
    // Curved directions no longer have length 1, and opposite ones can cancel out.
    out.chest = Direction(out.chest);
    out.head = Direction(out.head);
    for (Vec3 ClipKey::*field : {&ClipKey::leftElbow, &ClipKey::rightElbow, &ClipKey::leftKnee, &ClipKey::rightKnee})
        out.*field = PickHint(k1.*field, k2.*field, u);
    // Straight blending stays between the two keys, where a curve could overshoot a grip's range
    // of 0 to 1.
    for (float ClipKey::*field :
         {&ClipKey::leftFootPitch, &ClipKey::rightFootPitch, &ClipKey::leftGrip, &ClipKey::rightGrip})
        out.*field = LerpUnclamped(k1.*field, k2.*field, u);
    return out;
}

}  // namespace

void ClipKey::Describe(Fields& f) {
    f("time", time, {.unit = "s", .min = 0});
    f("hips", hips, {.unit = "m"});
    f("chest", chest);
    f("head", head);
    f("leftHand", leftHand, {.unit = "m"});
    f("rightHand", rightHand, {.unit = "m"});
    f("leftFoot", leftFoot, {.unit = "m"});
    f("rightFoot", rightFoot, {.unit = "m"});
    f("leftElbow", leftElbow, {.unit = "m"});
    f("rightElbow", rightElbow, {.unit = "m"});
    f("leftKnee", leftKnee, {.unit = "m"});
    f("rightKnee", rightKnee, {.unit = "m"});
    f("leftFootPitch", leftFootPitch, {.unit = "deg", .min = -90, .max = 90});
    f("rightFootPitch", rightFootPitch, {.unit = "deg", .min = -90, .max = 90});
    f("leftGrip", leftGrip, {.min = 0, .max = 1});
    f("rightGrip", rightGrip, {.min = 0, .max = 1});
}

void RootKey::Describe(Fields& f) {
    f("time", time, {.unit = "s", .min = 0});
    f("position", position, {.unit = "m"});
    f("yaw", yaw, {.unit = "deg"});
}

// Unlike the keys' times, an event's time is a share of the clip, so it stays in place when the
// length changes.
void ClipEvent::Describe(Fields& f) {
    f("time", time, {.min = 0, .max = 1});
    f("method", method);
    f("argument", argument);
    f("number", number);
    f("text", text);
}

void CurveKey::Describe(Fields& f) {
    f("time", time, {.unit = "s", .min = 0});
    f("value", value);
}

// Needs keys sorted by time, which Bake does. Values hold before the first key and after the last,
// with no blend back to the start in a loop. Later keys sharing a time make a jump: with (0, 0),
// (1, 2) and (1, 5) the value nears 2 and is 5 at 1 s.
float Curve::Evaluate(float seconds) const {
    if (keys.empty()) return 0;
    if (seconds <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (seconds < keys[i].time)
            return LerpUnclamped(keys[i - 1].value, keys[i].value,
                                 InverseLerp(keys[i - 1].time, keys[i].time, seconds));
    return keys.back().value;
}

void Curve::Describe(Fields& f) {
    f("name", name);
    f("keys", keys);
}

Gait Gait::Resolved() const {
    float run = Clamp01((speed - 2) / 2);
    Gait g = *this;
    auto fill = [run](float& v, float walk, float running) {
        if (v < 0) v = LerpUnclamped(walk, running, run);
    };
    fill(g.stance, 0.6f, 0.35f);
    fill(g.lift, 0.12f, 0.3f);
    fill(g.bob, 0.02f, 0.04f);
    fill(g.armSwing, 0.2f, 0.3f);
    fill(g.lean, 3, 12);
    return g;
}

void Gait::Describe(Fields& f) {
    f("stride", stride, {.unit = "m", .min = 0});
    f("speed", speed, {.unit = "m/s", .min = 0});
    f("stance", stance, {.min = -1, .max = 0.95});
    f("lift", lift, {.unit = "m", .min = -1});
    f("bob", bob, {.unit = "m", .min = -1});
    f("armSwing", armSwing, {.unit = "m", .min = -1});
    f("lean", lean, {.unit = "deg", .min = -45, .max = 45});
    f("width", width, {.unit = "m", .min = 0});
}

void Clip::Describe(Fields& f) {
    f("name", name);
    f("loop", loop);
    f("length", length, {.unit = "s", .min = 0});
    f("keys", keys);
    f("root", root);
    f("events", events);
    f("curves", curves);
    f("gait", gait);
}

void Clip::OnLoaded() {
    Bake();
}

std::string_view Clip::DisplayName() const {
    return name.empty() ? std::string_view(path()) : std::string_view(name);
}

// Records and logs the reason, and returns false so that Bake can return it directly. Dropping the
// frames leaves no half-baked clip behind.
bool Clip::Fail(std::string message) {
    bool named = !name.empty() && !path().empty() && name != path();
    error_ = named ? fmt::format("Clip '{}' ({}): {}", name, path(), message)
                   : fmt::format("Clip '{}': {}", DisplayName(), message);
    log::Error("[Animation] {}", error_);
    frames_.clear();
    return false;
}

// Starts afresh each time, so it can be called again after the keys change.
bool Clip::Bake() {
    error_.clear();
    frames_.clear();
    bool walking = gait.stride > 0;
    if (walking) {
        if (!(gait.speed > 0)) return Fail("a gait needs a speed above 0");
        // A gait decides loop and length itself, replacing what was written. Root keys that exist
        // are kept; without them the root goes straight ahead at the gait's speed.
        loop = true;
        length = gait.Cycle();
        if (root.empty()) root = {RootKey{0, Vec3(0), 0}, RootKey{length, Vec3(0, 0, gait.speed * length), 0}};
    } else if (keys.empty()) {
        return Fail("no keys");
    }
    // Checked before sorting, since a NaN time would break the order the sort relies on. The
    // single numbers are packed into vectors to share the same test.
    for (const ClipKey& k : keys)
        for (Vec3 v : {k.hips, k.chest, k.head, k.leftHand, k.rightHand, k.leftFoot, k.rightFoot, k.leftElbow,
                       k.rightElbow, k.leftKnee, k.rightKnee, Vec3(k.time, k.leftFootPitch, k.rightFootPitch),
                       Vec3(k.leftGrip, k.rightGrip, 0)})
            if (!IsFinite(v)) return Fail(fmt::format("a key at {} s with a non-finite value", k.time));
    for (const RootKey& k : root)
        if (!IsFinite(k.position) || !std::isfinite(k.time) || !std::isfinite(k.yaw))
            return Fail("a root key with a non-finite value");
    // A stable sort keeps keys of equal time in the order written, which decides the side of a
    // jump each one is on.
    std::stable_sort(keys.begin(), keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    std::stable_sort(root.begin(), root.end(), [](const RootKey& a, const RootKey& b) { return a.time < b.time; });
    for (Curve& curve : curves)
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    // Relies on the sorting above: the last key is the latest one.
    if (length <= 0 && !keys.empty()) length = keys.back().time;
    if (loop && length <= 0) return Fail("a looping clip needs a length above 0");

    // The step is stretched or shrunk so that whole steps fill the length exactly. There are count
    // + 1 frames, both ends included, and Sample gets the count back from that.
    int count = std::max(1, int(std::lround(length * kBakeRate)));
    frames_.reserve(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        float t = length * float(i) / float(count);
        // The last frame of a loop is a copy of the first, so the seam closes exactly instead of
        // depending on how `length` wraps.
        frames_.push_back(loop && i == count ? frames_.front() : SolveKey(KeyAt(t)));
    }
    return true;
}

// Never 0, even for a single held pose, because the animator divides by it.
float Clip::duration() const {
    return std::max(length, 1.0f / kBakeRate);
}

float Clip::LocalTime(float seconds) const {
    if (!std::isfinite(seconds)) return 0;
    if (loop && length > 0) return Repeat(seconds, length);
    return Clamp(seconds, 0.0f, std::max(length, 0.0f));
}

void Clip::Sample(float seconds, Pose& out) const {
    if (frames_.empty()) {
        out = Pose();
        return;
    }
    int count = int(frames_.size()) - 1;
    if (count == 0 || length <= 0) {
        out = frames_.front();
        return;
    }
    // With 61 frames over 2 s, 0.55 s gives f = 16.5, so frames 16 and 17 are mixed half and half.
    // At the very end both indices stay on the last frame.
    float f = LocalTime(seconds) / length * float(count);
    int i = std::clamp(int(std::floor(f)), 0, count);
    int j = std::min(i + 1, count);
    float u = f - float(i);
    const Pose& a = frames_[size_t(i)];
    const Pose& b = frames_[size_t(j)];
    for (int bone = 0; bone < kBoneCount; ++bone)
        out.rotations[bone] = Slerp(a.rotations[bone], b.rotations[bone], u);
    out.hips = LerpUnclamped(a.hips, b.hips, u);
}

// Clamps rather than wraps, so that asking for `length` gives the end of the travel and not its
// start. Yaw is blended as a number, which lets keys at 0 and 360 degrees make a full turn.
RootDelta Clip::RootAt(float seconds) const {
    if (root.empty()) return {};
    auto at = [](const RootKey& k) { return RootDelta{k.position, AngleAxis(k.yaw, kUp)}; };
    float t = Clamp(seconds, 0.0f, std::max(length, 0.0f));
    if (t <= root.front().time) return at(root.front());
    for (size_t i = 1; i < root.size(); ++i)
        if (t < root[i].time) {
            float u = InverseLerp(root[i - 1].time, root[i].time, t);
            return {LerpUnclamped(root[i - 1].position, root[i].position, u),
                    AngleAxis(LerpUnclamped(root[i - 1].yaw, root[i].yaw, u), kUp)};
        }
    return at(root.back());
}

// Gives the movement between two times as seen from the root's heading at `from`. Going backwards
// is the inverse of the same stretch forwards, so the two cancel.
RootDelta Clip::RootMotion(float from, float to) const {
    if (root.empty() || !std::isfinite(from) || !std::isfinite(to) || from == to) return {};
    if (to < from) return RootMotion(to, from).Inverse();
    auto segment = [this](float a, float b) {
        RootDelta start = RootAt(a), end = RootAt(b);
        Quat inv = glm::inverse(start.rotation);
        return RootDelta{inv * (end.position - start.position), Normalized(inv * end.rotation)};
    };
    if (!loop || length <= 0) return segment(Clamp(from, 0, length), Clamp(to, 0, length));
    // In a 1 s loop, 0.9 to 2.2 becomes the last 0.1 s, one whole cycle and the first 0.2 s.
    // Rounding down also suits negative times: -0.1 lies at 0.9 of cycle -1.
    double cycleFrom = std::floor(double(from) / length), cycleTo = std::floor(double(to) / length);
    float a = float(double(from) - cycleFrom * length), b = float(double(to) - cycleTo * length);
    if (cycleFrom == cycleTo) return segment(a, b);
    RootDelta total = segment(a, length);
    RootDelta cycle = segment(0, length);
    // Cycles are chained rather than multiplied, because a clip that turns starts each new cycle
    // in a new direction.
    for (double c = cycleFrom + 1; c < cycleTo; ++c)
        total = total.Then(cycle);
    return total.Then(segment(0, b));
}

// The first curve of that name answers; when there is none, `out` is left untouched.
bool Clip::CurveValue(std::string_view curve, float seconds, float& out) const {
    for (const Curve& c : curves)
        if (c.name == curve) {
            out = c.Evaluate(LocalTime(seconds));
            return true;
        }
    return false;
}

ClipKey Clip::KeyAt(float seconds) const {
    float t = LocalTime(seconds);
    // A gait takes precedence, and any keys beside it do not shape the pose.
    if (gait.stride > 0) return GaitKey(t);
    return InterpolateKeys(t);
}

ClipKey Clip::InterpolateKeys(float t) const {
    if (keys.empty()) return ClipKey();
    if (!loop) {
        if (keys.size() == 1 || t <= keys.front().time) return keys.front();
        if (t >= keys.back().time) return keys.back();
        size_t i = 0;
        // Stops at the last key not later than t, but early enough that keys[i + 1] exists. At
        // either end the missing neighbour is replaced by the end key itself.
        while (i + 2 < keys.size() && keys[i + 1].time <= t)
            ++i;
        const ClipKey& k0 = keys[i == 0 ? 0 : i - 1];
        const ClipKey& k3 = keys[std::min(i + 2, keys.size() - 1)];
        return Blend(k0, keys[i], keys[i + 1], k3, InverseLerp(keys[i].time, keys[i + 1].time, t));
    }
    // A looping clip's keys lie in [0, length); the key at `length` is the first one again.
    size_t m = 0;
    while (m < keys.size() && keys[m].time < length - 1e-6f)
        ++m;
    // No key lies inside the loop, so the first one is held throughout, and the remainders below
    // would have divided by zero.
    if (m == 0) return keys.front();
    // Remainders of negative numbers are negative in C++, hence the second step: with m = 2, index
    // -1 gives keys[1].
    auto key = [&](long i) -> const ClipKey& { return keys[size_t(((i % long(m)) + long(m)) % long(m))]; };
    auto time = [&](long i) {
        // Rounds down where plain division would round toward zero. With length 1 and keys at 0
        // and 0.4, time(-1) is 0.4 - 1 = -0.6 and time(2) is 1.
        long wraps = (i >= 0 ? i / long(m) : (i - long(m) + 1) / long(m));
        return keys[size_t(i - wraps * long(m))].time + float(wraps) * length;
    };
    long i = 0;
    if (t < keys.front().time) {
        // Before the first key, t lies between the previous cycle's last key and this one's first.
        i = -1;
    } else {
        while (i + 1 < long(m) && keys[size_t(i + 1)].time <= t)
            ++i;
    }
    float u = InverseLerp(time(i), time(i + 1), t);
    return Blend(key(i - 1), key(i), key(i + 1), key(i + 2), u);
}

namespace {

/// Where a gait puts one foot: the ankle, and the foot's pitch (toes down).
struct FootPlace {
    Vec3 ankle;
    float pitch;
};

/// The ball of the foot is what stays planted: it moves back under the body exactly as fast as the root moves
/// on, while the heel lifts toward the end of the stance; in the swing it comes forward, lifted.
FootPlace PlaceFoot(const Gait& g, float stance, float phase, float side) {
    // With the foot flat, the ball sits at -0.06 + 0.08 = 0.02 m, which puts the ankle back at
    // kAnkleHeight.
    constexpr Vec3 kAnkleToBall{0, -0.06f, 0.13f};
    constexpr float kBallAhead = 0.08f;  // m, the ball's middle position ahead of the hips
    float run = Clamp01((g.speed - 2) / 2);
    float heelLift = LerpUnclamped(25, 40, run);
    float reach = g.stride * stance;
    phase = Repeat(phase, 1.0f);
    Vec3 ball(side * g.width, kAnkleToBall.y + kAnkleHeight, 0);
    float pitch, lift = 0;
    if (phase < stance) {
        float u = phase / stance;
        // With a stride of 0.7 m and a stance of 0.6, reach is 0.42 and the ball goes from 0.50 to
        // -0.34. That is 0.84 m in 60% of the cycle, or two strides for a whole one.
        ball.z = kBallAhead + reach * (1 - 2 * u);
        pitch = heelLift * SmoothStep(0, 1, InverseLerp(0.45f, 1, u));
    } else {
        // The swing begins where the stance ended, in place and in pitch, and its lift is 0 at
        // both ends, so the foot does not jump. Both divisions need a stance strictly between 0
        // and 1, which GaitKey's clamp ensures.
        float v = (phase - stance) / (1 - stance);
        ball.z = kBallAhead - reach + 2 * reach * SmoothStep(0, 1, v);
        pitch = heelLift * (1 - SmoothStep(0, 1, InverseLerp(0, 0.5f, v)));
        lift = g.lift * std::sin(kPi * v);
    }
    // Working back from the ball makes the heel turn about it; measuring from the ankle would push
    // the ball along the ground.
    Vec3 ankle = ball - AngleAxis(pitch, kRight) * kAnkleToBall;
    ankle.y += lift;
    return {ankle, pitch};
}

// Two waves a cycle, one for each foot, at their highest in the middle of that foot's stance.
float HipsBob(const Gait& g, float stance, float phase) {
    return g.bob * std::cos(4 * kPi * (phase - stance / 2));
}

/// The highest hips (below standing) that let both legs reach their feet all through the cycle.
float GaitHipsHeight(const Gait& g, float stance) {
    constexpr int kSamples = 64;
    constexpr float kHipJoint = 0.06f, kHipWidth = 0.10f;
    float height = 0.93f;
    for (int i = 0; i < kSamples; ++i) {
        float phase = float(i) / kSamples;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 ankle = PlaceFoot(g, stance, side < 0 ? phase : phase + 0.5f, side).ankle;
            float dx = ankle.x - side * kHipWidth, dz = ankle.z;
            // The cap keeps the root real when a stride is longer than the legs can reach; the
            // hips then stop sinking, and the foot may stay out of reach.
            float flat = std::min(dx * dx + dz * dz, kLegReach * kLegReach * 0.9f);
            // The bob is taken off because GaitKey adds it again. A foot straight below its hip
            // joint, with 0.02 m of bob, allows 0.08 + 0.80 + 0.06 - 0.02 = 0.92 m.
            float top = ankle.y + std::sqrt(kLegReach * kLegReach - flat) + kHipJoint - HipsBob(g, stance, phase);
            height = std::min(height, top);
        }
    }
    return height;
}

}  // namespace

ClipKey Clip::GaitKey(float t) const {
    // Hides the member of the same name, so that the negative "choose for me" values cannot reach
    // the sums below.
    Gait gait = this->gait.Resolved();
    float cycle = gait.Cycle();
    float phase = cycle > 0 ? Repeat(t / cycle, 1.0f) : 0;
    float s = Clamp(gait.stance, 0.05f, 0.95f);
    ClipKey key;
    key.time = t;
    // The right foot runs half a cycle behind with the same path. Grips and the elbow and knee
    // hints keep ClipKey's defaults.
    FootPlace left = PlaceFoot(gait, s, phase, -1), right = PlaceFoot(gait, s, phase + 0.5f, 1);
    key.leftFoot = left.ankle;
    key.rightFoot = right.ankle;
    key.leftFootPitch = left.pitch;
    key.rightFootPitch = right.pitch;
    float hips = GaitHipsHeight(gait, s);
    key.hips = Vec3(0, hips + HipsBob(gait, s, phase), 0);
    float lean = gait.lean * kPi / 180;
    key.chest = Vec3(0, -std::sin(lean), std::cos(lean));
    key.head = kForward;
    // The arms swing against the legs from a little bent elbow, about the shoulders as the chest leans forward;
    // the hand coming forward rises as the elbow folds, far more at a run, where the forearms are carried high and
    // in towards the chest, and the hand going back stays by the hip instead of reaching out behind.
    float run = Clamp01((gait.speed - 2) / 2);
    float swing = gait.armSwing * std::cos(2 * kPi * (phase - s / 2));
    float carried = hips + LerpUnclamped(-0.025f, 0.07f, run);  // m; the hands' height at the hips
    float rise = LerpUnclamped(0.015f, 0.14f, run);
    float reach = LerpUnclamped(1.0f, 0.7f, run), back = LerpUnclamped(1.0f, 0.55f, run);
    float shoulders = 0.45f * std::sin(lean);  // m the shoulders are carried ahead of the hips
    auto hand = [&](float side, float forward) {
        // How far forward the hand is, from 0 to 1; it stays 0 behind the body and when the arms
        // do not swing.
        float ahead = gait.armSwing > 0 ? std::max(forward / gait.armSwing, 0.0f) : 0;
        return Vec3(side * (0.2f - 0.035f * run * ahead), carried + rise * ahead,
                    shoulders + forward * (forward > 0 ? reach : back));
    };
    // One swing with opposite signs moves the hands against each other. At a full run with
    // armSwing 0.3, a hand goes 0.21 m ahead of the shoulders but only 0.165 m behind them.
    key.leftHand = hand(-1, -swing);
    key.rightHand = hand(1, swing);
    return key;
}

// Writes nothing and returns false unless the skeleton is complete and the clip is baked, so a
// failed clip leaves the object's pose alone.
bool ShowClip(Object& owner, const Clip& clip, float seconds) {
    Skeleton skeleton = FindSkeleton(owner);
    if (!skeleton.Complete() || !clip.baked()) return false;
    Pose pose;
    clip.Sample(seconds, pose);
    WritePose(skeleton, pose);
    return true;
}

// The trunk comes first, because the limbs are solved from the hips and chest it sets. Rotations
// are worked out in the pose's own space, then each is made relative to its parent.
Pose SolveKey(const ClipKey& key) {
    Pose pose;
    pose.hips = key.hips;
    Vec3 chest = Direction(key.chest), head = Direction(key.head);
    Vec3 facing = Normalized(Flat(chest));
    // A chest pointing straight up or down has no heading on the ground.
    if (facing == Vec3(0)) facing = kForward;
    Quat hips = LookRotation(facing);
    Quat bend = FromToRotation(facing, chest);
    // The spine takes half of the bend and the chest the rest: a lean of 30 degrees becomes 15 in
    // each joint. The neck takes 0.4 of the look in the same way.
    Quat spineWorld = Slerp(Identity(), bend, 0.5f) * hips;
    Quat chestWorld = bend * hips;
    Quat look = FromToRotation(chestWorld * kForward, head);
    Quat neckWorld = Slerp(Identity(), look, 0.4f) * chestWorld;
    Quat headWorld = look * chestWorld;
    pose[Bone::Hips] = hips;
    pose[Bone::Spine] = glm::inverse(hips) * spineWorld;
    pose[Bone::Chest] = glm::inverse(spineWorld) * chestWorld;
    pose[Bone::Neck] = glm::inverse(chestWorld) * neckWorld;
    pose[Bone::Head] = glm::inverse(neckWorld) * headWorld;

    SolveLimbNatural(pose, IKGoal::LeftFoot, key.leftFoot, HintOf(key.leftKnee));
    SolveLimbNatural(pose, IKGoal::RightFoot, key.rightFoot, HintOf(key.rightKnee));
    // Set after the leg is solved, since turning the leg would carry the foot with it. The pitch
    // is measured from the level hips, so leaning does not tip the feet.
    SetEndRotation(pose, IKGoal::LeftFoot, hips * AngleAxis(key.leftFootPitch, kRight), 1);
    SetEndRotation(pose, IKGoal::RightFoot, hips * AngleAxis(key.rightFootPitch, kRight), 1);
    SolveLimbNatural(pose, IKGoal::LeftHand, key.leftHand, HintOf(key.leftElbow));
    SolveLimbNatural(pose, IKGoal::RightHand, key.rightHand, HintOf(key.rightElbow));
    pose[Bone::LeftHand] = Identity();
    pose[Bone::RightHand] = Identity();
    // Fingers hang down with the palms toward the body; a grip curls them inward.
    // Toes stay level while the heel lifts.
    pose[Bone::LeftToes] = AngleAxis(-std::max(key.leftFootPitch, 0.0f), kRight);
    // Undoes the foot's pitch, 25 degrees down meeting 25 up. A foot with its toes raised leaves
    // them straight.
    pose[Bone::RightToes] = AngleAxis(-std::max(key.rightFootPitch, 0.0f), kRight);
    // A full grip is 80 degrees, with opposite signs because the hands mirror each other.
    pose[Bone::LeftFingers] = AngleAxis(80 * key.leftGrip, kForward);
    pose[Bone::RightFingers] = AngleAxis(-80 * key.rightGrip, kForward);
    return pose;
}

}  // namespace eng
