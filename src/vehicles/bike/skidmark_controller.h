#pragma once
// One ribbon mesh of skid marks, in world coordinates: each wheel that slips lays a section a frame, joined to its
// previous one as a quad, fading with the slip. The oldest sections are overwritten once all are used.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
struct Material;
struct Mesh;
class MeshRenderer;
}  // namespace eng

namespace Tulmen_Pro {

class SkidmarkController : public eng::Component {
public:
    static constexpr int kMaxMarks = 2048;
    static constexpr float kGroundOffset = 0.02f;  ///< m the marks float above the ground.
    static constexpr float kMinDistance = 0.25f;   ///< m between sections.
    static constexpr float kMinSqrDistance = kMinDistance * kMinDistance;
    static constexpr float kMaxSqrGap = kMinSqrDistance * 10;  ///< m²; a longer gap starts a new strip.
    static constexpr float kMaxOpacity = 1;

    /// Four 8-bit channels.
    struct Colour32 {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    struct SkidMarkSection {
        eng::Vec3 Pos{0};
        eng::Vec3 Normal{0};
        eng::Vec4 Tangent{0};
        eng::Vec3 Posl{0};  ///< Left edge.
        eng::Vec3 Posr{0};  ///< Right edge.
        Colour32 Colour;
        int LastIndex = -1;  ///< The previous section of the same strip; -1 for a strip's first.
    };

    eng::Material* SkidmarkMaterial = nullptr;
    float SkidmarkWidth = 0.5f;  ///< m; the bike sets its rear wheel's width.
    int markIndex = 0;           ///< The next section to write.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

    /// Lays a section at a ground point, `opacity` 0..1 (above 1 counts as 1); returns its index, the last one's
    /// when it is too near it, or -1 when nothing is laid.
    int AddSkidMark(eng::Vec3 pos, eng::Vec3 normal, float opacity, int lastIndex);
    int AddSkidMark(eng::Vec3 pos, eng::Vec3 normal, Colour32 colour, int lastIndex);

    const SkidMarkSection& section(int i) const { return skidmarks_[size_t(i)]; }
    const eng::Mesh* mesh() const { return marksMesh_.get(); }

private:
    void Build();
    void UpdateSkidmarksMesh(int index);

    std::vector<SkidMarkSection> skidmarks_;
    std::shared_ptr<eng::Mesh> marksMesh_;
    eng::Ref<eng::MeshRenderer> mr_;
    bool meshUpdated_ = false;
    const Colour32 black_{0, 0, 0, 255};
};

}  // namespace Tulmen_Pro
