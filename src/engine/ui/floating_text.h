#pragma once
// Floating numbers and texts: a template (an object with a UiRect, a UiText and this component, whose fields are
// the template's preset) is copied at a world position, shows its text or the number given, rises, pops and
// fades, and removes itself.
//
//   FloatingText::Spawn(world, *damageTemplate, hit.position + Vec3(0, 2, 0), 35.0f);   // "-35"
//   FloatingText::Spawn(world, *deathTemplate, fighter.position());                     // its own text

#include <optional>
#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace eng {

class FloatingText final : public Component {
public:
    std::string format = "{}";  ///< "{}" becomes the number, rounded; without a number the text stays as it is.
    float lifetime = 1.0f;      ///< Game seconds.
    float rise = 1.2f;          ///< Metres over the lifetime.
    float spread = 40;          ///< Canvas units of random sideways drift.
    float pop = 1.5f;           ///< Scale at the start, easing to 1.
    float fadeFrom = 0.6f;      ///< Fraction of the lifetime after which it fades out.
    float topMargin = 0;        ///< Canvas units kept clear at the top of the screen, where the HUD's plates stand.
    Vec3 worldPosition{0};      ///< Set by Spawn.

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnLateUpdate() override;

    /// A copy of `templ` on the floating-text canvas at `position`; nullptr when the template has no FloatingText.
    static Object* Spawn(World& world, Object& templ, Vec3 position, std::optional<float> number = std::nullopt);

    /// From the start of its animation, at worldPosition.
    void Restart();
    float age() const { return age_; }

private:
    void Place();

    float age_ = 0;
    float drift_ = 0;
};

}  // namespace eng
