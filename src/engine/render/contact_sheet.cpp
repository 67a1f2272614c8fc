/*
 * Poses a subject at evenly spaced moments, captures it through a temporary camera from two sides,
 * and copies each capture into one RGBA picture. The caller's callback runs once a column, before
 * both of its views, so the two rows show the same pose. The first failed pose or capture ends
 * both loops, and the lines after them still restore the screen size and remove the camera.
 */
#include "engine/render/contact_sheet.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

constexpr int kMoments = 8;

// The tile's own size sets the grid, so it must match the sheet's cells: column 2, row 1 of 240 by
// 320 tiles starts at pixel (480, 320). Nothing is clipped.
void Blit(const Image& tile, Image& sheet, int column, int row) {
    size_t stride = size_t(tile.width) * 4;
    for (int y = 0; y < tile.height; ++y) {
        const uint8_t* from = &tile.pixels[size_t(y) * stride];
        uint8_t* to = &sheet.pixels[((size_t(row) * size_t(tile.height) + size_t(y)) * size_t(sheet.width) +
                                     size_t(column) * size_t(tile.width)) *
                                    4];
        std::copy_n(from, stride, to);
    }
}

}  // namespace

bool DrawContactSheet(World& world, Object& subject, const std::function<bool(float)>& pose, Image& out,
                      const ContactSheetOptions& options) {
    Renderer* renderer = world.module<Renderer>();
    if (!renderer || !renderer->EnsureGpu()) {
        log::Error("A contact sheet needs the renderer and a GPU");
        return false;
    }
    glm::ivec2 kept = renderer->screenSize();
    renderer->SetScreenSize(options.tile);
    Object& eye = world.CreateObject("ContactSheetCamera");
    auto& camera = eye.Add<Camera>();
    camera.fieldOfView = options.fieldOfView;
    camera.nearClip = 0.05f;

    // The views stay where the subject stands at the start, so that its motion shows against them.
    Transform& body = subject.transform();
    Vec3 target = body.position() + kUp * options.height;
    const Vec3 fromSide = body.right(), fromFront = body.forward();
    out.width = options.tile.x * kMoments;
    out.height = options.tile.y * 2;
    // Cells not reached after a failure stay zero, while the picture keeps its full size.
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    bool ok = true;
    for (int i = 0; i < kMoments && ok; ++i) {
        // The cast comes before the division, which in integers would give 0 for each column. The
        // last time is 0.875, so a looping motion does not show its first pose twice.
        ok = pose(float(i) / kMoments);
        for (int row = 0; row < 2 && ok; ++row) {
            Vec3 from = target + (row == 0 ? fromSide : fromFront) * options.distance;
            eye.transform().SetPose(from, LookRotation(target - from));
            Image tile;
            ok = renderer->Capture(world, tile, false) && tile.width == options.tile.x;
            if (ok) Blit(tile, out, i, row);
        }
    }
    eye.SetActive(false);
    world.Destroy(eye);
    renderer->SetScreenSize(kept);
    return ok;
}

}  // namespace eng
