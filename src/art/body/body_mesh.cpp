/*
 * Builds a person as one skinned mesh out of a build, an outfit and resolved colours.
 * ResolveColors turns the outfit's colour names into values and flags, and GenerateBody then runs
 * a BodyGenerator, whose parts append to one shared MeshBuilder. Limbs, torso and head are lofts
 * through rings tied to bones, and boxes, tubes and triangles add the details. Heights are in
 * metres from the ground, z points forward and negative x is the left side. What lies on the body,
 * such as face, belt and emblem, is placed from the same section tables that shape it, so both
 * move together.
 */
#include "art/body/body_mesh.h"

#include <cmath>
#include <vector>

#include "art/body/mesh_builder.h"
#include "art/palette.h"

namespace art {
namespace {

using eng::Bone;
using eng::Color;
using eng::Vec3;

/// Height of a horizontal ring with its half sizes and how far its centre sits forward.
struct Section {
    float y, halfWidth, halfDepth, forward;
};

/// Linear between the sections around `y`, held beyond them.
Section SectionAt(const std::vector<Section>& sections, float y) {
    // The list must not be empty and must rise in y. Beyond the ends the result keeps the end
    // section's own y, not the one asked for.
    if (y <= sections.front().y) return sections.front();
    for (size_t i = 1; i < sections.size(); ++i)
        if (y < sections[i].y) {
            const Section &a = sections[i - 1], &b = sections[i];
            // On an average torso, 1.3 lies between the sections at 1.27 and 1.37, so u is 0.3 and
            // the half width is 0.148 + 0.3 * 0.01 = 0.151.
            float u = eng::InverseLerp(a.y, b.y, y);
            return {y, eng::LerpUnclamped(a.halfWidth, b.halfWidth, u), eng::LerpUnclamped(a.halfDepth, b.halfDepth, u),
                    eng::LerpUnclamped(a.forward, b.forward, u)};
        }
    return sections.back();
}

// Scales brightness and leaves alpha alone; nothing is clamped, so a factor above 1 may leave the
// range of a colour.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

/// Where a face at this angle lies round a horizontal ring: 90 the front, 270 the back, 0 the outer side.
bool Facing(float degrees, float middle, float halfSpan) {
    // The angle is not mirrored between the two halves of the body: 0 points to +x, so the outer
    // side of a left limb is 180. The difference has to wrap, since 350 must count as 10 away from
    // 0.
    return std::fabs(eng::DeltaAngle(degrees, middle)) <= halfSpan;
}

// Serves for one body: Make appends to `b_` and finishes it. It holds its own copies of build,
// outfit and colours, so the arguments need not outlive it. The build's height is not read here;
// the parts stand at fixed heights, with the top of an average head near 1.81 m.
class BodyGenerator {
public:
    BodyGenerator(const BodyDescription& d, const BodyColors& c) : build_(d.build), outfit_(d.outfit), c_(c) {}

    std::shared_ptr<eng::Mesh> Make() {
        Torso();
        Neck();
        Head();
        Face();
        // Hat and hair exclude each other, because Hat adds the hair that shows below its rim by
        // itself. A hood without a hat gets neither.
        if (outfit_.hat != HatStyle::None)
            Hat();
        else if (outfit_.face != FaceStyle::Hood)
            Hair();
        // -1 is the left side and 1 the right; the same sign picks the bones and places the part
        // in x.
        for (float side : {-1.0f, 1.0f}) {
            Arm(side);
            Hand(side);
            Leg(side);
            Shoe(side);
        }
        // A jacket hangs over the belt.
        if (c_.hasBelt && outfit_.top != TopStyle::Jacket) Belt();
        if (c_.hasCape) Cape();
        Emblem();
        return b_.Finish();
    }

private:
    bool suit() const { return outfit_.top == TopStyle::Suit; }
    bool hooded() const { return outfit_.face == FaceStyle::Hood; }

    // The sections rise in y, as SectionAt needs. Shoulders widen the chest and hips the pelvis,
    // while the last ring keeps a fixed size at the neck. The belly adds to depth and also shifts
    // the ring forward, so it grows mainly at the front: a belly of 0.08 at 1.16 m adds 0.08 +
    // 0.036 = 0.116 in front and 0.044 behind.
    std::vector<Section> TorsoSections() const {
        float s = build_.shoulders, h = build_.hips, k = build_.bulk, belly = build_.belly;
        // The waist takes the mean of both factors, so wide shoulders over narrow hips still meet
        // smoothly.
        float waist = (s + h) * 0.5f;
        return {{0.80f, 0.125f * h, 0.085f * k, 0},
                {0.88f, 0.152f * h, 0.1f * k, 0},
                {0.97f, 0.152f * h, 0.102f * k, 0.002f},
                {1.06f, 0.132f * waist, 0.097f * k + belly * 0.6f, belly * 0.3f},
                {1.16f, 0.138f * s, 0.102f * k + belly, belly * 0.45f},
                {1.27f, 0.148f * s, 0.112f * k, 0.012f},
                {1.37f, 0.158f * s, 0.105f * k, 0.004f},
                {1.44f, 0.138f * s, 0.082f * k, -0.008f},
                {1.48f, 0.055f, 0.055f, -0.006f}};
    }

    // The limits are chosen by ring, not by anatomy: the rings at 1.06, 1.27 and 1.48 fall into
    // the shared bands and bend with two bones. Moving a section across a limit changes which bone
    // carries it.
    BoneTie TorsoTie(float y) const {
        if (y < 1.0f) return Bone::Hips;
        if (y < 1.1f) return {Bone::Hips, Bone::Spine, 0.5f};
        if (y < 1.2f) return Bone::Spine;
        if (y < 1.3f) return {Bone::Spine, Bone::Chest, 0.7f};
        if (y < 1.46f) return Bone::Chest;
        return {Bone::Chest, Bone::Neck, 0.5f};
    }

    Color TorsoColor(Vec3 p, float degrees) const {
        bool jacket = outfit_.top == TopStyle::Jacket;
        // Below the hem the torso takes the colour of the legs, under a bare top too. A jacket
        // reaches lower, and a suit has no hem.
        float hem = jacket ? 0.86f : 0.975f;
        if (p.y < hem && !suit()) return c_.legs;
        switch (outfit_.top) {
            case TopStyle::Bare:
                return c_.skin;
            case TopStyle::Tank:
                // Above 1.4 m a tank top keeps its cloth within 50 degrees of front and back, and
                // the sides are bare: 45 degrees is 45 off the front and covered, 30 is 60 off and
                // skin.
                if (p.y > 1.4f && !Facing(degrees, 90, 50) && !Facing(degrees, 270, 50)) return c_.skin;
                break;
            case TopStyle::Jacket:
                // The open front of the jacket, a strip 40 degrees wide that shows the shirt from
                // 1.0 m up.
                if (c_.hasTrim && Facing(degrees, 90, 20) && p.y > 1.0f) return c_.trim;
                break;
            case TopStyle::Suit:
                if (c_.hasTrim && (Facing(degrees, 0, 20) || Facing(degrees, 180, 20))) return c_.trim;
                break;
            default:
                break;
        }
        return c_.top;
    }

    void Torso() {
        std::vector<Ring> rings;
        // The exponent 2.4 gives rings squarer than an ellipse. Belt passes the same one, and
        // Emblem solves its curve for it; change all three together.
        for (const Section& s : TorsoSections())
            rings.push_back(Level({0, s.y, s.forward}, s.halfWidth, s.halfDepth, TorsoTie(s.y), 2.4f));
        b_.Loft(rings, 12, [this](Vec3 p, float a) { return TorsoColor(p, a); });
    }

    Color BareColor() const { return hooded() || suit() ? (hooded() ? c_.mask : c_.top) : c_.skin; }

    void Neck() {
        // The root makes the neck grow more slowly than the body: a bulk of 1.44 gives a factor of
        // 1.2 and a radius of 0.054.
        float r = 0.045f * std::sqrt(build_.bulk);
        // The hood's colour wins over the suit's when both are worn.
        Color color = suit() || hooded() ? (hooded() ? c_.mask : c_.top) : c_.skin;
        // The neck starts below the top of the torso at 1.48 and ends above the bottom of the head
        // near 1.535, so the overlaps leave no gap.
        b_.Loft({Level({0, 1.41f, -0.005f}, r * 1.1f, r * 1.05f, Bone::Chest),
                 Level({0, 1.5f, 0}, r, r, {Bone::Chest, Bone::Neck, 0.6f}),
                 Level({0, 1.6f, 0.005f}, r * 0.95f, r * 0.95f, Bone::Head)},
                8, color);
    }

    /// The head's shape as sections of its own height above the head bone.
    std::vector<Section> HeadSections() const {
        float k = build_.head;
        std::vector<Section> s = {{1.535f, 0.04f, 0.045f, 0.035f},   {1.56f, 0.066f, 0.072f, 0.028f},
                                  {1.6f, 0.08f, 0.092f, 0.018f},     {1.65f, 0.087f, 0.1f, 0.01f},
                                  {1.7f, 0.089f, 0.102f, 0.0f},      {1.75f, 0.082f, 0.095f, -0.005f},
                                  {1.785f, 0.062f, 0.072f, -0.008f}, {1.806f, 0.03f, 0.035f, -0.008f}};
        for (Section& e : s) {
            // Scaling about 1.55 makes a large head grow up from the neck: with k = 1.2 the crown
            // goes from 1.806 to 1.55 + 0.256 * 1.2 = 1.857.
            e.y = 1.55f + (e.y - 1.55f) * k;
            e.halfWidth *= k;
            e.halfDepth *= k;
            e.forward *= k;
        }
        return s;
    }
    // The same scaling for a single height. Features are given at their height on an average head
    // and land on the same spot of a scaled one. SectionAt and FaceFront expect the scaled height.
    float HeadY(float y) const { return 1.55f + (y - 1.55f) * build_.head; }

    /// How far forward the face is at a height and across.
    float FaceFront(float y, float x) const {
        // Treats the head's ring as an ellipse. At 1.65 on an average head, x = 0.0435 is half of
        // the half width, so z is 0.01 + 0.1 * 0.866 = 0.097. Limiting t to 1 keeps the root real
        // for an x beyond the side.
        Section s = SectionAt(HeadSections(), y);
        float t = std::min(1.0f, std::fabs(x) / s.halfWidth);
        return s.forward + s.halfDepth * std::sqrt(1 - t * t);
    }

    void Head() {
        std::vector<Ring> rings;
        for (const Section& s : HeadSections())
            rings.push_back(Level({0, s.y, s.forward}, s.halfWidth, s.halfDepth, Bone::Head));
        Color face = hooded() ? c_.mask : c_.skin;
        b_.Loft(rings, 12, face);
        // Ears, unless a hood covers them.
        if (!hooded())
            for (float side : {-1.0f, 1.0f}) {
                // Each ear starts from the widest point of the head at its height, so it stays
                // attached when the head is scaled.
                Section s = SectionAt(HeadSections(), HeadY(1.655f));
                b_.Box({side * (s.halfWidth + 0.004f), HeadY(1.655f), s.forward - 0.01f}, {0.01f, 0.024f, 0.016f},
                       eng::Identity(), Bone::Head, face);
            }
    }

    // Puts a box on the face at a height already scaled by HeadY. `proud` moves it out from the
    // skin.
    void FeatureBox(float x, float y, Vec3 half, Color color, float proud = 0.002f) {
        float z = FaceFront(y, x) + proud;
        // Half of the half depth is taken back, so that the box is sunk into the head: with the
        // default `proud` and a half depth of 0.004 its centre lies on the skin, 4 mm in and 4 mm
        // out. The turn follows the curve of the face, 4.2 degrees at x = 0.035.
        b_.Box({x, y, z - half.z * 0.5f}, half, eng::AngleAxis(x * 120, eng::kUp), Bone::Head, color);
    }

    void Face() {
        // Cases that break go on to the brows, nose and mouth after the switch; the hood returns
        // before them.
        float eyeY = HeadY(1.665f), k = build_.head;
        switch (outfit_.face) {
            case FaceStyle::EyeMask: {
                // The band is cut from the head's own sections and stands 5 mm off them, so it
                // fits any head size.
                Section lo = SectionAt(HeadSections(), HeadY(1.645f)), hi = SectionAt(HeadSections(), HeadY(1.692f));
                b_.Loft({Level({0, lo.y, lo.forward}, lo.halfWidth + 0.005f, lo.halfDepth + 0.005f, Bone::Head),
                         Level({0, hi.y, hi.forward}, hi.halfWidth + 0.005f, hi.halfDepth + 0.005f, Bone::Head)},
                        12, c_.mask, false, false);
                // The eyes need more `proud` than on a plain face, or the band would cover them.
                for (float side : {-1.0f, 1.0f})
                    FeatureBox(side * 0.036f * k, eyeY, {0.017f * k, 0.01f * k, 0.006f}, c_.eyeWhite, 0.008f);
                break;
            }
            case FaceStyle::Hood:
                for (float side : {-1.0f, 1.0f})
                    FeatureBox(side * 0.037f * k, eyeY, {0.021f * k, 0.012f * k, 0.006f}, c_.eyeWhite, 0.003f);
                // The nose under a hood has the usual shape in the mask's colour; brows and mouth
                // stay hidden.
                FeatureBox(0, HeadY(1.632f), {0.011f, 0.02f, 0.012f}, c_.mask, 0.008f);
                return;
            case FaceStyle::Visor:
                // A single box spans both eyes and replaces them.
                FeatureBox(0, eyeY, {0.07f * k, 0.016f * k, 0.008f}, c_.mask, 0.008f);
                break;
            case FaceStyle::Plain:
                for (float side : {-1.0f, 1.0f}) {
                    FeatureBox(side * 0.035f * k, eyeY, {0.014f * k, 0.011f * k, 0.004f}, c_.eyeWhite);
                    // The pupil has the depth of the white but 2 mm more `proud`, which keeps it
                    // in front.
                    FeatureBox(side * 0.033f * k, eyeY, {0.007f * k, 0.009f * k, 0.004f}, c_.eye, 0.004f);
                }
                break;
        }
        // Brows take the hair colour even on a bald head.
        for (float side : {-1.0f, 1.0f})
            FeatureBox(side * 0.036f * k, HeadY(1.69f), {0.019f * k, 0.0045f, 0.005f}, c_.hair, 0.004f);
        FeatureBox(0, HeadY(1.632f), {0.011f, 0.02f, 0.012f}, Shade(c_.skin, 0.94f), 0.008f);
        FeatureBox(0, HeadY(1.597f), {0.021f * k, 0.0045f, 0.004f}, c_.lip);
    }

    /// A shell over the top of the head from a hairline that runs from `frontY` at the brow down to `backY` at the
    /// back. Its lowest rings are tilted like the hairline and follow the skull down to the nape, so that no skin
    /// shows between the hair and the neck.
    void Shell(float frontY, float backY, float grow, float top, Color color) {
        // `frontY` and `backY` are scaled heights, `grow` multiplies the skull's half sizes, and
        // `top` lifts the closing ring by plain metres.
        const std::vector<Section> head = HeadSections();
        const float crown = HeadY(1.73f);
        // Makes a ring through a front point at `fy` and a back point at `by`. Its second axis is
        // half the way from back to front, which tilts it: for short hair on an average head,
        // 1.722 and 1.565 put the centre at 1.6435, with the axis rising 0.0785 toward the front.
        auto tilted = [&](float fy, float by) {
            Section f = SectionAt(head, fy), b = SectionAt(head, by), m = SectionAt(head, (fy + by) * 0.5f);
            Vec3 front{0, fy, f.forward + f.halfDepth * grow}, back{0, by, b.forward - b.halfDepth * grow};
            return Ring{(front + back) * 0.5f, {m.halfWidth * grow, 0, 0}, (front - back) * 0.5f, Bone::Head};
        };
        std::vector<Ring> rings;
        // The first ring is the hairline, the second lies 45% of the way up to the crown. It is
        // left out when the back already reaches the crown. For short hair its back is at 1.565 +
        // 0.45 * 0.165 = 1.639.
        for (float t : {0.0f, 0.45f})
            if (t == 0 || backY < crown)
                rings.push_back(tilted(eng::LerpUnclamped(frontY, std::max(frontY, crown), t),
                                       eng::LerpUnclamped(backY, crown, t)));
        // Level rings follow, and those not above the front hairline are skipped so that the shell
        // does not fold back on itself there.
        for (float y : {crown, HeadY(1.775f), HeadY(1.81f)}) {
            if (y <= frontY) continue;
            Section s = SectionAt(head, y);
            rings.push_back(Level({0, y, s.forward}, s.halfWidth * grow, s.halfDepth * grow, Bone::Head));
        }
        // The last ring has half the size of the skull near the top, which rounds the shell off.
        Section last = SectionAt(head, HeadY(1.795f));
        rings.push_back(
            Level({0, HeadY(1.806f) + top, last.forward}, last.halfWidth * 0.5f, last.halfDepth * 0.5f, Bone::Head));
        b_.Loft(rings, 12, color, false, true);
    }

    void Hair() {
        Color c = c_.hair;
        switch (outfit_.hair) {
            case HairStyle::None:
                return;
            case HairStyle::Short:
                Shell(HeadY(1.722f), HeadY(1.565f), 1.08f, 0.012f, c);
                return;
            case HairStyle::Long:
                Shell(HeadY(1.715f), HeadY(1.565f), 1.09f, 0.014f, c);
                // The hair down the back. Its lowest ring stays at 1.47 for any head size, because
                // it rests against the body, and it is tied to neck and chest so that it does not
                // swing with the head.
                b_.Loft({Level({0, HeadY(1.7f), -0.045f}, 0.094f, 0.065f, Bone::Head),
                         Level({0, HeadY(1.58f), -0.07f}, 0.088f, 0.05f, Bone::Head),
                         Level({0, 1.47f, -0.08f}, 0.08f, 0.035f, {Bone::Neck, Bone::Chest, 0.5f})},
                        10, c);
                return;
            case HairStyle::Spiky:
                Shell(HeadY(1.725f), HeadY(1.57f), 1.07f, 0.01f, c);
                for (int i = 0; i < 5; ++i) {
                    // Five spikes fan out at -50, -25, 0, 25 and 50 degrees from the middle, each
                    // leaning outward, up and back.
                    float a = glm::radians(-50.0f + 25.0f * float(i));
                    Vec3 base{std::sin(a) * 0.05f, HeadY(1.79f), -0.01f + std::cos(a) * 0.02f};
                    Vec3 tip = base + Vec3(std::sin(a) * 0.05f, 0.07f, -0.045f);
                    b_.Tube(base, 0.028f, tip, 0.004f, 5, Bone::Head, c);
                }
                return;
            case HairStyle::Bun:
                Shell(HeadY(1.72f), HeadY(1.565f), 1.07f, 0.01f, c);
                b_.Tube({0, HeadY(1.76f), -0.09f}, 0.045f, {0, HeadY(1.78f), -0.14f}, 0.03f, 8, Bone::Head, c);
                return;
        }
    }

    void Hat() {
        Color c = c_.hat;
        // The front of the head at rim height; peaks and brims are set out from here.
        float front = FaceFront(HeadY(1.715f), 0);
        switch (outfit_.hat) {
            case HatStyle::None:
                return;
            case HatStyle::Cap:
                // Make does not call Hair under a hat, so this shell stands in for it, and the
                // hair styles look alike here. It grows by 1.07 against the cap's 1.1, which keeps
                // it beneath the cloth.
                if (outfit_.hair != HairStyle::None) Shell(HeadY(1.69f), HeadY(1.565f), 1.07f, 0, c_.hair);
                Shell(HeadY(1.715f), HeadY(1.68f), 1.1f, 0.018f, c);
                b_.Box({0, HeadY(1.712f), front + 0.045f}, {0.07f, 0.006f, 0.05f}, eng::AngleAxis(8, eng::kRight),
                       Bone::Head, c);
                return;
            case HatStyle::Beanie:
                if (outfit_.hair != HairStyle::None) Shell(HeadY(1.68f), HeadY(1.565f), 1.07f, 0, c_.hair);
                Shell(HeadY(1.69f), HeadY(1.65f), 1.1f, 0.04f, c);
                Shell(HeadY(1.69f), HeadY(1.65f), 1.14f, -0.07f, Shade(c, 0.85f));
                return;
            case HatStyle::Police: {
                if (outfit_.hair != HairStyle::None) Shell(HeadY(1.69f), HeadY(1.565f), 1.07f, 0, c_.hair);
                Section s = SectionAt(HeadSections(), HeadY(1.72f));
                float y0 = HeadY(1.705f), y1 = HeadY(1.75f), y2 = HeadY(1.8f);
                // The band takes the trim colour. ResolveColors leaves an absent trim black, and
                // black selects the hat's own colour at half brightness here.
                b_.Loft({Level({0, y0, s.forward}, s.halfWidth * 1.1f, s.halfDepth * 1.1f, Bone::Head),
                         Level({0, y1, s.forward}, s.halfWidth * 1.12f, s.halfDepth * 1.12f, Bone::Head)},
                        12, c_.trim.r + c_.trim.g + c_.trim.b > 0 ? c_.trim : Shade(c, 0.5f), true, false);
                // The crown flares from 1.12 to 1.3 of the head and closes at 1.2; it starts on
                // the band's upper ring, so the two meet.
                b_.Loft(
                    {Level({0, y1, s.forward}, s.halfWidth * 1.12f, s.halfDepth * 1.12f, Bone::Head),
                     Level({0, y2, s.forward + 0.01f}, s.halfWidth * 1.3f, s.halfDepth * 1.3f, Bone::Head),
                     Level({0, y2 + 0.012f, s.forward + 0.01f}, s.halfWidth * 1.2f, s.halfDepth * 1.2f, Bone::Head)},
                    12, c);
                b_.Box({0, y0, front + 0.04f}, {0.07f, 0.005f, 0.045f}, eng::AngleAxis(12, eng::kRight), Bone::Head,
                       c_.eye);
                // The badge is placed at 1.22 because the flaring crown is at about 1.21 at this
                // middle height.
                b_.Box({0, (y1 + y2) * 0.5f, s.forward + s.halfDepth * 1.22f}, {0.018f, 0.018f, 0.006f},
                       eng::Identity(), Bone::Head, c_.metal);
                return;
            }
            case HatStyle::Helmet:
                // The helmet reaches lower at the back than the other hats, and no hair is added
                // under it.
                Shell(HeadY(1.69f), HeadY(1.6f), 1.16f, 0.03f, c);
                b_.Box({0, HeadY(1.705f), front + 0.02f}, {0.085f, 0.008f, 0.025f}, eng::Identity(), Bone::Head,
                       Shade(c, 0.7f));
                return;
        }
    }

    float LimbBulk() const { return build_.bulk; }

    Color ArmColor(Vec3 p) const {
        // Higher than any point of the arm, so bare and tank tops keep this value and show skin
        // down to the hand.
        float sleeveEnd = 2;
        switch (outfit_.top) {
            case TopStyle::Tee:
                sleeveEnd = 1.25f;
                break;
            case TopStyle::LongSleeve:
            case TopStyle::Jacket:
            case TopStyle::Suit:
                sleeveEnd = 0.9f;
                break;
            default:
                break;
        }
        // Gloves are tested before the sleeve, so their cuff covers a long sleeve between 0.9 and
        // 0.96.
        if (c_.hasGloves && p.y < 0.96f) return c_.gloves;
        if (p.y > sleeveEnd) return c_.top;
        return c_.skin;
    }

    void Arm(float side) {
        float k = LimbBulk() * 1.12f, x = side * 0.18f;
        // The shoulder muscle follows the shoulder width by its root only, since the arm's own x
        // stays fixed.
        float deltoid = 0.055f * k * std::sqrt(build_.shoulders);
        struct R {
            float y, r;
            BoneTie tie;
        };
        const R rows[] = {{1.462f, 0.03f, Bone(0)},     {1.43f, deltoid, Bone(0)},    {1.36f, 0.056f * k, Bone(0)},
                          {1.24f, 0.047f * k, Bone(0)}, {1.14f, 0.041f * k, Bone(0)}, {1.05f, 0.043f * k, Bone(0)},
                          {0.96f, 0.035f * k, Bone(0)}, {0.895f, 0.029f * k, Bone(0)}};
        Bone upper = side < 0 ? Bone::LeftUpperArm : Bone::RightUpperArm;
        Bone fore = side < 0 ? Bone::LeftForearm : Bone::RightForearm;
        std::vector<Ring> rings;
        for (const R& row : rows) {
            // The ring at 1.14 is the elbow, shared by both bones so that the joint bends; the
            // rings above follow the upper arm and those below the forearm. New rows need heights
            // that fit these limits.
            BoneTie tie = row.y > 1.18f ? BoneTie(upper) : row.y > 1.1f ? BoneTie(upper, fore, 0.5f) : BoneTie(fore);
            rings.push_back(Level({x, row.y, 0}, row.r * 0.95f, row.r * 1.05f, tie));
        }
        b_.Loft(rings, 8, [this](Vec3 p, float) { return ArmColor(p); });
    }

    void Hand(float side) {
        Bone hand = side < 0 ? Bone::LeftHand : Bone::RightHand;
        Bone fingers = side < 0 ? Bone::LeftFingers : Bone::RightFingers;
        Color c = c_.hasGloves ? c_.gloves : c_.skin;
        float x = side * 0.18f, k = 1.12f * std::sqrt(build_.bulk);
        // The first ring at 0.9 overlaps the end of the arm at 0.895. The ring at 0.8 is shared
        // between hand and fingers, which is where the hand closes; the fingers are one block.
        b_.Loft({Level({x, 0.9f, 0}, 0.02f * k, 0.033f * k, hand, 3),
                 Level({x, 0.86f, 0.003f}, 0.024f * k, 0.045f * k, hand, 3),
                 Level({x, 0.8f, 0.003f}, 0.02f * k, 0.045f * k, {hand, fingers, 0.5f}, 3),
                 Level({x, 0.76f, 0.003f}, 0.017f * k, 0.042f * k, fingers, 3),
                 Level({x, 0.725f, 0.002f}, 0.012f * k, 0.032f * k, fingers, 3)},
                8, c);
        // The thumb leans toward the body and forward, and follows the hand bone alone, so it
        // stays put when the fingers curl.
        b_.Tube({x - side * 0.006f, 0.865f, 0.03f * k}, 0.013f * k, {x - side * 0.014f, 0.815f, 0.056f * k}, 0.009f * k,
                6, hand, c);
    }

    Color LegColor(Vec3 p, float degrees, float side) const {
        // A suit top dresses the legs too, whatever leg style is set. Its side panel is on the
        // outer side of each leg.
        if (suit()) {
            bool outer = Facing(degrees, side < 0 ? 180 : 0, 20);
            return c_.hasTrim && outer ? c_.trim : c_.top;
        }
        if (outfit_.legs == LegStyle::Shorts && p.y < 0.6f) return c_.skin;
        // Leg style Suit under another top takes that top's colour, not the leg colour.
        if (outfit_.legs == LegStyle::Suit) return c_.top;
        return c_.legs;
    }

    void Leg(float side) {
        float k = LimbBulk() * 1.1f, x = side * 0.1f, h = std::sqrt(build_.hips);
        bool loose = outfit_.legs == LegStyle::Trousers;
        // Widens just the two lowest rings, at 0.18 and 0.1, so trousers hang loose over the shoe.
        float hem = loose ? 0.006f : 0;
        Bone thigh = side < 0 ? Bone::LeftThigh : Bone::RightThigh;
        Bone shin = side < 0 ? Bone::LeftShin : Bone::RightShin;
        struct R {
            float y, rx, rz, z;
        };
        const R rows[] = {{0.97f, 0.082f * k * h, 0.088f * k, 0},      {0.86f, 0.084f * k * h, 0.09f * k, 0},
                          {0.7f, 0.07f * k, 0.076f * k, 0.004f},       {0.55f, 0.056f * k, 0.06f * k, 0.006f},
                          {0.48f, 0.054f * k, 0.059f * k, 0.004f},     {0.4f, 0.054f * k, 0.061f * k, -0.008f},
                          {0.29f, 0.048f * k, 0.054f * k, -0.008f},    {0.18f, 0.04f * k + hem, 0.042f * k + hem, 0},
                          {0.1f, 0.038f * k + hem, 0.04f * k + hem, 0}};
        std::vector<Ring> rings;
        for (const R& row : rows) {
            // The ring at 0.48 is the knee and shared by both bones. The cap below leaves 6 mm
            // between each leg and the middle, as the leg's centre is at 0.1: a thigh of bulk 1.5
            // would otherwise be 0.139 wide.
            BoneTie tie = row.y > 0.53f ? BoneTie(thigh) : row.y > 0.44f ? BoneTie(thigh, shin, 0.5f) : BoneTie(shin);
            // Legs stay apart at the crotch however heavy the build.
            rings.push_back(Level({x, row.y, row.z}, std::min(row.rx, 0.094f), row.rz, tie));
        }
        b_.Loft(rings, 8, [this, side](Vec3 p, float a) { return LegColor(p, a, side); });
    }

    void Shoe(float side) {
        Bone foot = side < 0 ? Bone::LeftFoot : Bone::RightFoot;
        Bone toes = side < 0 ? Bone::LeftToes : Bone::RightToes;
        Bone shin = side < 0 ? Bone::LeftShin : Bone::RightShin;
        float x = side * 0.1f;
        struct R {
            float z, y, w, h;
            BoneTie tie;
        };
        // Unlike the limbs, the shoe is lofted from heel to toe, through upright rings ordered by
        // z. The ring at 0.13 is the ball of the foot, shared with the toes.
        const R rows[] = {{-0.075f, 0.05f, 0.033f, 0.034f, foot},
                          {-0.05f, 0.055f, 0.044f, 0.05f, foot},
                          {0.02f, 0.06f, 0.05f, 0.056f, foot},
                          {0.09f, 0.045f, 0.052f, 0.041f, foot},
                          {0.13f, 0.036f, 0.052f, 0.034f, {foot, toes, 0.6f}},
                          {0.19f, 0.031f, 0.046f, 0.029f, toes},
                          {0.218f, 0.029f, 0.03f, 0.02f, toes}};
        std::vector<Ring> rings;
        for (const R& row : rows)
            rings.push_back(Ring{{x, row.y, row.z}, {row.w, 0, 0}, {0, row.h, 0}, row.tie, 3});
        Color shoe = c_.shoes, sole = c_.sole;
        // Whatever lies below 17 mm is sole.
        b_.Loft(rings, 10, [shoe, sole](Vec3 p, float) { return p.y < 0.017f ? sole : shoe; });
        bool boots = outfit_.shoes == ShoeStyle::Boots;
        float top = boots ? 0.25f : outfit_.shoes == ShoeStyle::Trainers ? 0.135f : 0.11f;
        // The shaft starts inside the shoe and rises past the end of the leg at 0.1. A boot's
        // upper ring is high enough to follow the shin alone; a lower one is shared with the foot,
        // so the ankle can bend.
        b_.Loft({Level({x, 0.05f, -0.005f}, 0.046f, 0.05f, foot),
                 Level({x, top, -0.005f}, boots ? 0.048f : 0.044f, boots ? 0.05f : 0.046f,
                       boots ? BoneTie(shin) : BoneTie(foot, shin, 0.5f))},
                8, shoe, false, true);
    }

    void Belt() {
        // The belt is measured on the torso itself, so it fits any hips and bulk. Its edges at
        // 0.955 and 0.995 straddle the hem at 0.975 and hide the change of colour.
        Section lo = SectionAt(TorsoSections(), 0.955f), hi = SectionAt(TorsoSections(), 0.995f);
        b_.Loft({Level({0, lo.y, lo.forward}, lo.halfWidth + 0.006f, lo.halfDepth + 0.006f, Bone::Hips, 2.4f),
                 Level({0, hi.y, hi.forward}, hi.halfWidth + 0.006f, hi.halfDepth + 0.006f, Bone::Hips, 2.4f)},
                12, c_.belt, false, false);
        float front = lo.forward + lo.halfDepth + 0.008f;
        b_.Box({0, 0.975f, front}, {0.022f, 0.017f, 0.005f}, eng::Identity(), Bone::Hips, c_.metal);
    }

    void Cape() {
        // Two sheets a little apart, hung from the shoulders, flaring toward the back of the thighs.
        struct Row {
            float y, half, z;
            BoneTie tie;
        };
        float s = build_.shoulders;
        const Row rows[] = {{1.45f, 0.12f * s, -0.085f, Bone::Chest},
                            {1.2f, 0.2f * s, -0.14f, {Bone::Spine, Bone::Chest, 0.5f}},
                            {0.95f, 0.24f * s, -0.17f, Bone::Hips},
                            {0.66f, 0.27f * s, -0.2f, Bone::Hips}};
        constexpr int kColumns = 4;
        // A point of the cape: u runs from -1 to 1 across the columns, and the middle bulges 4 cm
        // further back than the edges. `out` moves the outer sheet behind the inner one.
        auto at = [&](int r, int col, float out) {
            float u = float(col) / kColumns * 2 - 1;
            float curve = (1 - u * u) * 0.04f;
            return Vec3(u * rows[r].half, rows[r].y, rows[r].z - curve - out);
        };
        for (int r = 0; r + 1 < 4; ++r)
            for (int col = 0; col < kColumns; ++col)
                for (float out : {0.0f, 0.014f}) {
                    Vec3 p0 = at(r, col, out), p1 = at(r, col + 1, out), p2 = at(r + 1, col + 1, out),
                         p3 = at(r + 1, col, out);
                    // A point on the side that the triangle must face away from. For the outer
                    // sheet it lies toward the body, so that sheet faces back; for the inner one
                    // it lies behind, so the lining faces forward.
                    Vec3 inside = (p0 + p2) * 0.5f + Vec3(0, 0, out > 0 ? 0.05f : -0.05f);
                    Color c = out > 0 ? c_.cape : Shade(c_.cape, 0.8f);
                    b_.Triangle(p0, rows[r].tie, p1, rows[r].tie, p2, rows[r + 1].tie, c, inside);
                    b_.Triangle(p0, rows[r].tie, p2, rows[r + 1].tie, p3, rows[r + 1].tie, c, inside);
                }
    }

    void Emblem() {
        if (outfit_.emblem == EmblemShape::None) return;
        float y = 1.3f;
        Section s = SectionAt(TorsoSections(), y);
        float x = 0, size = 0.07f * build_.shoulders;
        // The badge replaces the usual size and place: small, off the middle toward +x and a
        // little higher. Its size does not follow the shoulders.
        if (outfit_.emblem == EmblemShape::Badge) {
            x = 0.07f;
            size = 0.022f;
            y = 1.33f;
        }
        float t = std::min(1.0f, std::fabs(x) / s.halfWidth);
        // Solves the torso's ring curve for its depth at x, then adds 4 mm to clear the cloth. In
        // the middle t is 0 and the full half depth remains; the badge on an average build has t =
        // 0.46 and gets about 93% of it.
        float z = s.forward + s.halfDepth * std::pow(1 - std::pow(t, 2.4f), 1 / 2.4f) + 0.004f;
        Vec3 c{x, y, z};
        Vec3 n = eng::kForward;
        std::vector<Vec3> outline;
        // Takes offsets in units of `size`. The points share one z, so the emblem is flat and does
        // not wrap round the chest.
        auto point = [&](float dx, float dy) { return c + Vec3(dx * size, dy * size, 0); };
        switch (outfit_.emblem) {
            case EmblemShape::Star:
                for (int i = 0; i < 10; ++i) {
                    // Starts at the top and alternates tips at radius 1 with notches at 0.42, 36
                    // degrees apart.
                    float a = glm::radians(90.0f + 36.0f * float(i)), r = i % 2 ? 0.42f : 1.0f;
                    outline.push_back(point(std::cos(a) * r, std::sin(a) * r));
                }
                b_.Fan(c, outline, n, Bone::Chest, c_.emblem);
                return;
            case EmblemShape::Diamond:
            case EmblemShape::Badge:
                outline = {point(0, 1), point(-0.7f, 0), point(0, -1), point(0.7f, 0)};
                b_.Fan(c, outline, n, Bone::Chest, c_.emblem);
                return;
            case EmblemShape::Ring:
                // The hole rules out a fan, so twelve pieces of 30 degrees join the outer edge to
                // an inner one at 0.55. The point behind the emblem, `c - n`, makes the triangles
                // face forward.
                for (int i = 0; i < 12; ++i) {
                    float a0 = glm::radians(30.0f * float(i)), a1 = glm::radians(30.0f * float(i + 1));
                    Vec3 o0 = point(std::cos(a0), std::sin(a0)), o1 = point(std::cos(a1), std::sin(a1));
                    Vec3 i0 = point(std::cos(a0) * 0.55f, std::sin(a0) * 0.55f),
                         i1 = point(std::cos(a1) * 0.55f, std::sin(a1) * 0.55f);
                    b_.Triangle(o0, Bone::Chest, o1, Bone::Chest, i1, Bone::Chest, c_.emblem, c - n);
                    b_.Triangle(o0, Bone::Chest, i1, Bone::Chest, i0, Bone::Chest, c_.emblem, c - n);
                }
                return;
            case EmblemShape::Bolt: {
                // Six outline points, cut by hand into the four triangles below; moving a point
                // means checking that they still cover the shape.
                Vec3 p[] = {point(0.35f, 1),   point(-0.45f, -0.05f), point(0.05f, -0.05f),
                            point(-0.35f, -1), point(0.45f, 0.1f),    point(-0.05f, 0.1f)};
                b_.Triangle(p[0], Bone::Chest, p[1], Bone::Chest, p[5], Bone::Chest, c_.emblem, c - n);
                b_.Triangle(p[1], Bone::Chest, p[2], Bone::Chest, p[5], Bone::Chest, c_.emblem, c - n);
                b_.Triangle(p[5], Bone::Chest, p[2], Bone::Chest, p[4], Bone::Chest, c_.emblem, c - n);
                b_.Triangle(p[2], Bone::Chest, p[3], Bone::Chest, p[4], Bone::Chest, c_.emblem, c - n);
                return;
            }
            case EmblemShape::Chevron:
                // Two V shapes, one above the other. In the middle the upper spans 0 to 0.5 and
                // the lower -0.8 to -0.3, which leaves a gap of 0.3 between them; the arms rise by
                // 0.85 to the sides.
                for (float dy : {0.35f, -0.45f}) {
                    Vec3 tip = point(0, dy - 0.35f), tipTop = point(0, dy + 0.15f);
                    for (float sx : {-1.0f, 1.0f}) {
                        Vec3 outer = point(sx, dy + 0.5f), outerTop = point(sx, dy + 1.0f) - Vec3(0, 0.0f, 0);
                        b_.Triangle(tip, Bone::Chest, outer, Bone::Chest, outerTop, Bone::Chest, c_.emblem, c - n);
                        b_.Triangle(tip, Bone::Chest, outerTop, Bone::Chest, tipTop, Bone::Chest, c_.emblem, c - n);
                    }
                }
                return;
            case EmblemShape::None:
                return;
        }
    }

    BodyBuild build_;
    Outfit outfit_;
    BodyColors c_;
    // Collects the triangles of the parts until Make finishes it.
    MeshBuilder b_;
};

}  // namespace

// On failure `missing` names the first unknown colour and `out` is only partly filled, so it must
// not be used.
bool ResolveColors(const Outfit& o, const Palette& palette, BodyColors& out, std::string& missing) {
    auto need = [&](const std::string& name, Color& into) {
        // After the first miss the later lookups do nothing, which keeps that name in `missing`.
        if (!missing.empty()) return;
        if (!palette.Find(name, into)) missing = name;
    };
    auto optional = [&](const std::string& name, Color& into, bool& has) {
        // An empty name means that the piece is not worn and is no error; a name that is given
        // must exist.
        has = !name.empty();
        if (has) need(name, into);
    };
    // Has to come before the first lookup, as a name left from an earlier call would stop them
    // all.
    missing.clear();
    need(o.skin, out.skin);
    need(o.topColor, out.top);
    optional(o.trimColor, out.trim, out.hasTrim);
    need(o.legColor, out.legs);
    optional(o.beltColor, out.belt, out.hasBelt);
    need(o.shoeColor, out.shoes);
    need(o.soleColor, out.sole);
    optional(o.gloveColor, out.gloves, out.hasGloves);
    // Mask, hair and hat colours must resolve even when the outfit shows none of them.
    need(o.maskColor, out.mask);
    need(o.hairColor, out.hair);
    need(o.hatColor, out.hat);
    optional(o.capeColor, out.cape, out.hasCape);
    need(o.emblemColor, out.emblem);
    // These four names are fixed, so a palette must contain them for any outfit to resolve.
    need("eye", out.eye);
    need("eyeWhite", out.eyeWhite);
    need("lip", out.lip);
    need("metal", out.metal);
    // Hat reads the trim without asking `hasTrim`, so an absent one needs a defined value, and an
    // old colour in a reused `out` must go.
    if (!out.hasTrim) out.trim = Color{0, 0, 0, 0};
    return missing.empty();
}

// The colours should come from ResolveColors for this same outfit, as their flags decide on belt,
// cape, gloves and trim. Each call uses a fresh generator, so calls share no state here.
std::shared_ptr<eng::Mesh> GenerateBody(const BodyDescription& description, const BodyColors& colors) {
    return BodyGenerator(description, colors).Make();
}

}  // namespace art
