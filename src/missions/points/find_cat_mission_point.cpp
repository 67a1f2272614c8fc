/*
 * Gives a mission point a randomly chosen customer for as long as it is selected. The config
 * supplies a template path, the content library instantiates it under the spawn point, and a
 * reference to the customer is kept so that deselecting can destroy it. Entering the trigger
 * starts the mission as in the base class.
 */
#include "missions/points/find_cat_mission_point.h"

#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "missions/points/mission_data.h"
#include "missions/points/mission_point_parts.h"
#include "missions/session/game_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<FindCatMissionPoint> registration("FindCatMissionPoint");
}

void FindCatMissionPoint::Describe(eng::Fields& f) {
    DescribeBase(f);
    f("CharacterSpawnPoint", CharacterSpawnPoint);
    f("dataConfig", dataConfig);
}

void FindCatMissionPoint::OnStart() {
    // The session's config takes precedence; the point's own stays in use when there is no session
    // or the session has none.
    if (auto* session = GameManagerZorv::instance())
        if (session->FindCatMissionConfig) dataConfig = session->FindCatMissionConfig;
    BaseMissionPoint::OnStart();
}

void FindCatMissionPoint::OnSelected() {
    eng::Transform* spawn = CharacterSpawnPoint.Get();
    auto* library = eng::ContentLibrary::Of(world());
    if (!spawn || !dataConfig || !library) return;
    std::string customer = dataConfig->GetCustomer(world().random());
    // An empty path means that the config lists no customers; the point stays selected without
    // one.
    if (customer.empty()) return;
    eng::Object* copy = library->Instantiate(customer, spawn->position(), spawn->rotation(), &spawn->object());
    if (!copy) return;
    // An identity local rotation lines the copy up with its parent, the spawn point.
    copy->transform().SetLocalRotation(eng::Identity());
    currentCustomer_ = copy->GetInChildren<CatMissionCustomer>(true);
    copy->SetActive(true);
    spawn->object().SetActive(true);
}

void FindCatMissionPoint::OnDeSelected() {
    if (CharacterSpawnPoint) CharacterSpawnPoint->object().SetActive(false);
    // Null is normal here: deselection also runs on start, before a customer was placed.
    if (CatMissionCustomer* customer = currentCustomer_.Get()) world().Destroy(customer->object());
    currentCustomer_.Reset();
}

void FindCatMissionPoint::OnStarted() {
    if (CharacterSpawnPoint) CharacterSpawnPoint->object().SetActive(true);
}

}  // namespace OpenWorldZorv
