/*
 * Tests the rations that limit how often each ability may be used: three charges, a cooldown of
 * about two seconds, and a video that refills an empty ration. CanUse() is both question and
 * purchase, since a granted request takes a charge. The tests run it in a plain scene, where the
 * refill comes at once, and with the ads fixture, where a video may be missing, fail on the screen
 * or be watched to its dismissal. The result shows in the return value, the entry and its counter
 * text.
 */
#include "world/powerups/power_ups_usage_manager.h"

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/ui/ui_text.h"
#include "services/ads/ads_fixture.h"

namespace {

/// The rations as the gameplay scene holds them, each with its counter, in whatever world the test gives.
struct Rations {
    PowerUpsUsageManager* manager = nullptr;
    std::vector<eng::UiText*> counters;

    Rations(eng::test::SceneFixture& s, std::vector<PowerUpType> types) {
        // A static flag, set here so that a value left by another test does not carry over.
        Ads_Manager::interReward = false;
        // Inactive until the list is complete, so that activation finds each entry with its
        // counter.
        eng::Object& o = s.CreateInactive("PowerUps");
        manager = &o.Add<PowerUpsUsageManager>();
        for (PowerUpType type : types) {
            eng::UiText& text = s.Create("Counter", &o).Add<eng::UiText>();
            counters.push_back(&text);
            PowerUpData entry;
            entry.type = type;
            entry.uiText = &text;
            manager->powerUps.push_back(entry);
        }
        o.SetActive(true);
    }
    bool Use(PowerUpType type) { return manager->CanUse(type); }
    std::string Shown(size_t index) const { return counters[index]->text; }
    // The type must be one of those listed at construction, because the result of Find() is
    // dereferenced unchecked.
    PowerUpData& Entry(PowerUpType type) { return *manager->Find(type); }
};

TEST(PowerUpsUsageManager, ThreeUsesTheCooldownApartThenTheRequestThatRefillsIsItselfRefused) {
    eng::test::SceneFixture s;
    Rations r(s, {PowerUpType::PowerUps1});
    EXPECT_EQ(r.Shown(0), "3");
    EXPECT_TRUE(r.Use(PowerUpType::PowerUps1));
    EXPECT_EQ(r.Shown(0), "2");
    s.Step(1.9);
    EXPECT_FALSE(r.Use(PowerUpType::PowerUps1)) << "cooling down";
    EXPECT_EQ(r.Entry(PowerUpType::PowerUps1).currentCount, 2) << "a refused request takes nothing";
    // 1.9 + 0.15 = 2.05 s since the use that was granted. The refusal in between must not have
    // restarted the cooldown, or this would be far too early.
    s.Step(0.15);
    EXPECT_TRUE(r.Use(PowerUpType::PowerUps1));
    s.Step(2.05);
    EXPECT_TRUE(r.Use(PowerUpType::PowerUps1));
    EXPECT_EQ(r.Shown(0), "Ad");
    s.Step(2.05);

    // With no advertising the refill is immediate, but this request is still refused and the cooldown restarts.
    EXPECT_FALSE(r.Use(PowerUpType::PowerUps1));
    EXPECT_EQ(r.Shown(0), "3");
    EXPECT_FALSE(r.Entry(PowerUpType::PowerUps1).isWaitingForAd);
    s.Step(1.9);
    EXPECT_FALSE(r.Use(PowerUpType::PowerUps1));
    s.Step(0.15);
    EXPECT_TRUE(r.Use(PowerUpType::PowerUps1));
}

TEST(PowerUpsUsageManager, EachAbilityHasItsOwnRationAndAnUnlistedOneIsRefusedWithAnError) {
    eng::test::SceneFixture s;
    Rations r(s, {PowerUpType::Hook, PowerUpType::Dodge});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(r.Use(PowerUpType::Hook));
        s.Step(2.05);
    }
    EXPECT_EQ(r.Shown(0), "Ad");
    EXPECT_EQ(r.Shown(1), "3");
    EXPECT_TRUE(r.Use(PowerUpType::Dodge));

    std::vector<std::string> errors;
    // The sink writes to a local by reference, so it is removed again before the test ends.
    int sink = eng::log::AddSink([&](eng::log::Level level, std::string_view line) {
        if (level == eng::log::Level::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(r.Use(PowerUpType::PowerUps4));
    eng::log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PowerUps4"), std::string::npos);
}

/// Spends every charge of the ability and waits out the cooldown, so that the next request asks for the video.
void Empty(eng::test::SceneFixture& s, Rations& r, PowerUpType type) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(r.Use(type));
        // Also run after the last charge, so that a refusal that follows comes from the empty
        // ration and not from the cooldown.
        s.Step(2.05);
    }
}

TEST(PowerUpsUsageManager, AVideoThatCannotShowOrFailsOnTheScreenGivesNothingAndFreesTheAbilityAfterTheCooldown) {
    {
        ads_test::AdsFixture a;  // the networks not started: no ad is loaded
        Rations r(a.s, {PowerUpType::Hook, PowerUpType::Dodge});
        Empty(a.s, r, PowerUpType::Hook);
        EXPECT_FALSE(r.Use(PowerUpType::Hook));
        PowerUpData& hook = r.Entry(PowerUpType::Hook);
        EXPECT_FALSE(hook.isWaitingForAd) << "no ad on the screen: nothing to wait for";
        EXPECT_EQ(hook.currentCount, 0);
        EXPECT_EQ(r.Shown(0), "Ad");
        EXPECT_FALSE(r.Use(PowerUpType::Hook)) << "a held key is not answered at once";
        // The cooldown belongs to the ability too: Hook was refused a moment ago, and Dodge is
        // still granted.
        EXPECT_TRUE(r.Use(PowerUpType::Dodge));
        a.s.Step(2.05);
        EXPECT_FALSE(r.Use(PowerUpType::Hook));
        EXPECT_TRUE(hook.isWaitingForAd) << "the load the first request asked for has come: now the video shows";
    }
    {
        ads_test::AdsFixture a;
        a.Start();
        // Here a video is loaded but fails when it is to be shown, so the failure arrives only
        // after the request has returned; the frames below give it time.
        a.net->failDisplay = true;
        Rations r(a.s, {PowerUpType::Dodge});
        Empty(a.s, r, PowerUpType::Dodge);
        EXPECT_FALSE(r.Use(PowerUpType::Dodge));
        a.s.Frames(4);
        EXPECT_FALSE(r.Entry(PowerUpType::Dodge).isWaitingForAd);
        EXPECT_EQ(r.Entry(PowerUpType::Dodge).currentCount, 0);
    }
}

TEST(PowerUpsUsageManager, AWatchedVideoRefillsOnDismissalAndTheAbilityWaitsMeanwhile) {
    ads_test::AdsFixture a;
    a.Start();
    Rations r(a.s, {PowerUpType::PowerUps2});
    Empty(a.s, r, PowerUpType::PowerUps2);
    EXPECT_FALSE(r.Use(PowerUpType::PowerUps2));
    a.s.Frames(3);
    ASSERT_TRUE(a.net->showingFullScreen());
    EXPECT_TRUE(r.Entry(PowerUpType::PowerUps2).isWaitingForAd);
    // Refused while the video is up, and without disturbing the wait: the refill below still
    // arrives.
    EXPECT_FALSE(r.Use(PowerUpType::PowerUps2));
    a.Dismiss();
    EXPECT_EQ(r.Shown(0), "3");
    EXPECT_FALSE(r.Entry(PowerUpType::PowerUps2).isWaitingForAd);
    // The request that brought the video started a cooldown, so a full ration alone is not enough
    // yet.
    a.s.Step(2.05);
    EXPECT_TRUE(r.Use(PowerUpType::PowerUps2));
}

}  // namespace
