#pragma once
// The base of everything drawn in the world. Each frame the renderer tests every enabled one against the frustum
// and draw distance of every enabled camera, headless too; when that result changes, every component of the
// object gets OnVisible or OnInvisible, in the order in which the visuals were enabled. Disabling a visible one
// makes it invisible. (Mesh renderers at rest are tested by the area they stand in; see the renderer.)

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace eng {

class Renderer;
class DrawCollector;

class Visual : public Component {
public:
    bool castShadows = true;
    /// On the Low tier, a soft dark disc under the object stands in for its shadow.
    bool blobShadow = false;
    float cullDistance = 0;  ///< Metres from the camera beyond which it is not drawn; 0: the tier's distance.

    /// Seen by some camera in the last frame.
    bool isVisible() const { return visible_; }
    /// Where it is in the world, this frame.
    virtual Bounds worldBounds() const = 0;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class Renderer;
    /// Hands this frame's drawing to the collector; called only when it is seen by the camera being drawn.
    virtual void Collect(DrawCollector& out) = 0;

private:
    void SetVisible(bool visible);

    Renderer* renderer_ = nullptr;
    bool visible_ = false;
    bool seenThisFrame_ = false;
    uint64_t listed_ = 0;    ///< When it was listed with the renderer: the order of its callbacks.
    uint64_t seenPass_ = 0;  ///< The visibility pass that last tested it.
    int restSlot_ = -1;      ///< A mesh renderer at rest: its record with the renderer; else -1.
};

}  // namespace eng
