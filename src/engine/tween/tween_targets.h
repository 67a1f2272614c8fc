#pragma once
// What fades, fills and typed text drive. Pieces of the UI and of the 3D view implement the ones that fit them;
// a tween on one dies with it when it is also a component or asset.

namespace eng {

/// Something with an opacity: a canvas group, an image, a text, a sprite.
class FadeTarget {
public:
    virtual ~FadeTarget() = default;
    virtual float FadeAlpha() const = 0;  ///< 0..1
    virtual void SetFadeAlpha(float alpha) = 0;
};

/// Something drawn in part: an image with a linear or radial fill, a bar.
class FillTarget {
public:
    virtual ~FillTarget() = default;
    virtual float FillAmount() const = 0;  ///< 0..1
    virtual void SetFillAmount(float amount) = 0;
};

/// A text that shows only its first characters.
class TypedTextTarget {
public:
    virtual ~TypedTextTarget() = default;
    virtual int TypedLength() const = 0;  ///< Characters in all.
    virtual void SetTypedVisible(int characters) = 0;
};

}  // namespace eng
