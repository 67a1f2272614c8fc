/*
 * Keeps a line renderer filled with the corners of a navigation path from this object to the
 * destination. Draw computes the path once, and OnUpdate repeats it on a timer while
 * recalculatePath is set. Stop empties the line and holds off the redraws until a later Draw finds
 * a destination.
 */
#include "missions/objectives/navmesh_path_draw.h"

#include "engine/data/fields.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<NavmeshPathDraw> registration("NavmeshPathDraw");
}

void NavmeshPathDraw::Describe(eng::Fields& f) {
    f("destination", destination);
    f("recalculatePath", recalculatePath);
    f("recalculationTime", recalculationTime, {.unit = "s", .min = 0});
    f("groundLayers", groundLayers);
    f.Method("Draw", &NavmeshPathDraw::Draw);
    f.Method("Stop", &NavmeshPathDraw::Stop);
}

void NavmeshPathDraw::OnCreate() {
    Line();
    Draw();
}

eng::LineRenderer* NavmeshPathDraw::Line() {
    // The line may be added after this component; it is taken when first needed.
    if (!line_) {
        line_ = Get<eng::LineRenderer>();
        // Path corners are world positions; in local space the object's own transform would shift
        // the line.
        if (line_) line_->useWorldSpace = true;
    }
    return line_.Get();
}

// Only the height changes: over ground whose origin is at y 0.5, (4, 3, 7) becomes (4, 0.5, 7).
// With no physics module or no hit, the point comes back unchanged.
eng::Vec3 NavmeshPathDraw::GroundPoint(eng::Vec3 point) const {
    auto* physics = world().module<eng::Physics>();
    eng::RaycastHit hit;
    // The end sits at the height of the ground object's origin, which the ground pieces keep at their surface.
    if (physics && physics->Raycast(point, eng::Vec3(0, -1, 0), hit, INFINITY, groundLayers))
        return {point.x, hit.transform()->position().y, point.z};
    return point;
}

void NavmeshPathDraw::Draw() {
    // Returning before the flag is cleared means that a Draw without a destination does not undo
    // Stop.
    if (!destination) return;
    stopped_ = false;
    eng::Vec3 end = GroundPoint(destination->position());
    eng::Vec3 start = GroundPoint(transform().position());
    eng::NavPath path;
    if (auto* navigation = world().module<eng::Navigation>()) navigation->FindPath(start, end, path);
    if (eng::LineRenderer* line = Line()) line->positions = path.corners;
}

void NavmeshPathDraw::Stop() {
    stopped_ = true;
    if (eng::LineRenderer* line = Line()) line->positions.clear();
}

void NavmeshPathDraw::OnUpdate() {
    if (!recalculatePath || stopped_) return;
    elapsed_ += world().time().deltaTime;
    if (elapsed_ >= recalculationTime) {
        // The excess is dropped, not carried over: at 0.04 s a frame and a 0.1 s interval, the
        // redraw comes every third frame.
        elapsed_ = 0;
        Draw();
    }
}

}  // namespace OpenWorldZorv
