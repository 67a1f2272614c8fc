// What the driver's goto asks of the hero and his camera once it has placed him: the movement adopts the new
// pose as a teleport, and the camera starts again behind him.

#include <vector>

#include "app/drive/driver.h"
#include "common/ports/hero_parts.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

void SettleHeroAfterGoto(eng::World& world, eng::Object& hero) {
    if (auto* mover = hero.Get<IHeroMover>())
        mover->SetPosition(hero.transform().position(), hero.transform().rotation());
    std::vector<ICameraSnap*> cameras;
    world.FindComponents(cameras);
    for (ICameraSnap* camera : cameras)
        camera->SnapCameraToPlayer();
}

struct Registrations {
    Registrations() { Hooks().afterGoto.push_back(SettleHeroAfterGoto); }
};
const Registrations registrations;

}  // namespace
}  // namespace app
