/*
 * Tests how a pool is filled from its templates, how the list of idle entries is kept, and how a
 * greeting ends. The split is tried on a pool built directly, without a manager, while the other
 * tests use the one that the running system made. Idle entries are picked from a list that must
 * hold no doubles and may contain walkers already destroyed.
 */
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <map>

#include "city/pedestrians/behaviours/default_behaviours.h"
#include "core/player/player_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "pedestrian_fixture.h"

namespace city_test {
namespace {

/// How many entries of each template (by name without the index) a pool of n gets from shares a and b.
std::map<char, int> Split(int n, int a, int b) {
    eng::test::SceneFixture s;
    s.AddContent("walkers/A", R"({"name": "A", "components": {"Pedestrian": {}}})");
    s.AddContent("walkers/B", R"({"name": "B", "components": {"Pedestrian": {}}})");
    // Doubled braces come out as single ones in the formatted text; only the two bare pairs take
    // the shares.
    s.AddContent("walkers/Pool", fmt::format(R"({{"type": "PedestrianPool", "pedestrians": [
        {{"pedestrianPrefab": "walkers/A", "percent": {}}}, {{"pedestrianPrefab": "walkers/B", "percent": {}}}]}})",
                                             a, b));
    eng::Object& parent = s.Create("Parent");
    AllPedestrians pool(parent.transform(), s.Content().Load<PedestrianPool>("walkers/Pool"), n, 0, 0, 0,
                        std::make_shared<DefaultBehaviours>());
    std::map<char, int> counts;
    // The first letter of an entry's name is enough to tell its template, as the two are called A
    // and B.
    for (Pedestrian* p : pool.GetAllPedestrians())
        counts[p->name()[0]]++;
    // A new pool has handed nobody out, so the idle list must be as long as the pool.
    EXPECT_EQ(int(pool.idlePedestrians().size()), n);
    return counts;
}

TEST(PedestrianPool, OneOfEachTemplateThenTheRestByShare) {
    // One of each comes first, then the other 10 are shared 7 to 3, giving 8 and 4. With room for
    // a single entry only the first template gets one. Without shares the 3 left over all go to A,
    // giving 4 and 1.
    EXPECT_EQ(Split(12, 70, 30), (std::map<char, int>{{'A', 8}, {'B', 4}}));
    EXPECT_EQ(Split(1, 70, 30), (std::map<char, int>{{'A', 1}}));
    EXPECT_EQ(Split(5, 0, 0), (std::map<char, int>{{'A', 4}, {'B', 1}})) << "no shares: the rest are the first";
}

TEST(PedestrianPool, IdleListHoldsEachEntryOnceAndExclusionTakesItOut) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}}, {{0, 1}});
    PedestrianSystemOptions options;
    options.InitialDensity = 0;
    ASSERT_TRUE(f.Start(3, options));
    AllPedestrians& pool = f.pool();
    ASSERT_EQ(pool.idlePedestrians().size(), 3u);
    // This entry is already idle. Listed twice, it could be handed out to two places at once.
    pool.DisablePedestrian(1);
    EXPECT_EQ(pool.idlePedestrians().size(), 3u) << "put back twice, listed once";

    pool.ExcludePedestrianFromSystem(0);
    EXPECT_EQ(pool.idlePedestrians().size(), 2u);
    pool.AddExcludedPedestrianToSystem(0);
    ASSERT_EQ(pool.idlePedestrians().size(), 3u);
    EXPECT_EQ(pool.idlePedestrians().back(), pool.GetPedestrian(0)) << "back at the end of the list";

    // Destroys a walker behind the pool's back; the frame lets the removal take effect. Its entry
    // stays at the front of the idle list.
    f.s.world.Destroy(pool.idlePedestrians().front()->object());
    f.s.Frame();
    int errors = eng::log::Count(eng::log::Level::Error);
    // The argument is a place in the idle list, so 0 asks for the destroyed entry. The answer is
    // null with exactly one error logged.
    EXPECT_EQ(pool.GetIdlePedestrianWithVaidation(0), nullptr) << "destroyed with the scene before the pool";
    EXPECT_EQ(eng::log::Count(eng::log::Level::Error), errors + 1);
    // Drawn many times, so that a pick that could fall on the dead entry by chance would show up.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(pool.GetIdlePedestrianOfType(PedestrianTypes::Normal), pool.idlePedestrians().front());
}

}  // namespace
}  // namespace city_test

namespace city_test {
namespace {

TEST(PedestrianGreeting, AHeroWhoVanishesOrARecycledWalkerEndsTheGreeting) {
    PedestrianFixture f({{10, 0, 10}, {10, 0, 20}}, {{0, 1}});
    ASSERT_TRUE(f.Start(2));
    // A collider and a player controller on one object are what the walker's trigger needs to take
    // it for the hero.
    eng::Object& hero = f.s.Create("Hero");
    auto& body = hero.Add<eng::SphereCollider>();
    hero.Add<QM_Core::PlayerController>();

    Pedestrian& walker = *f.pool().GetPedestrian(0);
    // Noted before the greeting begins, as the walker must have this same pace once it is over.
    float speed = walker.WalkSpeed;
    walker.HandlePlayerTriggerEnter(&body);
    EXPECT_TRUE(walker.playerInRange());

    hero.SetActive(false);  // into a car, say: no trigger exit comes
    // With no exit event, the walker itself has to find out that the hero is inactive, which it
    // does in its next run.
    walker.ExecuteBehaviour(0);
    EXPECT_FALSE(walker.playerInRange());
    EXPECT_EQ(walker.WalkSpeed, speed);

    // The hero stays active this time, so it is the return to the pool alone that ends the second
    // greeting.
    hero.SetActive(true);
    walker.HandlePlayerTriggerEnter(&body);
    f.pool().DisablePedestrian(0);
    EXPECT_FALSE(walker.playerInRange()) << "a recycled walker starts without a greeting";
}

}  // namespace
}  // namespace city_test
