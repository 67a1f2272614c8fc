// What the walkers are doing, by their behaviours' names ("Walk", "StopAtCrossing", "Crossing", ...).
//   OBJECT.behaviour            the walker's current behaviour (the object carries its Pedestrian)
//   OBJECT.walkers.NAME         how many walking walkers have that behaviour current (the object is any one)
//   OBJECT.walkers.hurrying     how many walkers hurry over a crossing that closed under them

#include <fmt/core.h>

#include "app/drive/paths.h"
#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/behaviours/crossing.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "engine/scene/object.h"

namespace app {
namespace {

using Trov::PedestrianSystem::Crossing;
using Trov::PedestrianSystem::Pedestrian;
using Trov::PedestrianSystem::Internal::PedestrianManager;

Reading ReadBehaviour(Driver&, eng::Object& o, const std::vector<std::string>& rest) {
    Reading r;
    if (!rest.empty()) {
        r.bad = "behaviour has no parts";
        return r;
    }
    auto* walker = o.Get<Pedestrian>();
    if (!walker) {
        r.missing = fmt::format("{} is no walker", o.name());
        return r;
    }
    r.value = eng::Value(walker->CurrentBehaviour ? walker->CurrentBehaviour->Name : std::string());
    return r;
}

Reading ReadWalkers(Driver&, eng::Object&, const std::vector<std::string>& rest) {
    Reading r;
    if (rest.size() != 1) {
        r.bad = "walkers takes one part: a behaviour's name, or hurrying";
        return r;
    }
    PedestrianManager* manager = PedestrianManager::Existing();
    if (!manager || !manager->initialized()) {
        r.missing = "no walkers in this scene";
        return r;
    }
    int count = 0;
    for (Pedestrian* p : manager->GetAllPedestrians()->GetAllPedestrians()) {
        if (!p->IsActive || !p->CurrentBehaviour) continue;
        if (rest[0] == "hurrying") {
            auto* crossing = dynamic_cast<Crossing*>(p->CurrentBehaviour);
            count += crossing && crossing->hurrying();
        } else {
            count += p->CurrentBehaviour->Name == rest[0];
        }
    }
    r.value = eng::Value(count);
    return r;
}

PathPropertyRegistration behaviour("behaviour", {ReadBehaviour, {}});
PathPropertyRegistration walkers("walkers", {ReadWalkers, {}});

}  // namespace
}  // namespace app
