/*
 * Checks the mannequin prop that lets the hero try on a skin after a video. The scene joins a hero
 * with a skin changer to a HUD manager that owns the button; the tests call the prop's trigger
 * methods by hand. Entering makes the prop the manager's current one and shows the button, and a
 * click dresses the hero and switches the prop off. Leaving clears the current prop, after which a
 * finished video has nothing to act on.
 */
#include "world/props/env_player_skin_prop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/player/player_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_button.h"
#include "support/scene_fixture.h"
#include "world/menus/character_skin_changer.h"
#include "world/props/env_skin_prop_manager_zorv.h"

namespace OpenWorldZorv {
namespace {

using eng::Object;

constexpr int kSkins = 4;

/// A hero of a given type wearing skin 0 of four, a HUD with the try-a-skin button, and props to stand at.
struct SkinPropScene : eng::test::SceneFixture {
    Object* hero = nullptr;
    eng::Collider* heroCollider = nullptr;
    CharacterSkinChanger* skins = nullptr;
    EnvSkinPropManagerZorv* manager = nullptr;
    eng::UiButton* button = nullptr;

    explicit SkinPropScene(PlayerType heroType = PlayerType::Gangster) {
        // Kept inactive until the character type and the skin list are set, so the skin changer
        // starts with both in place.
        hero = &CreateInactive("Hero");
        hero->Add<QM_Core::PlayerController>();
        heroCollider = &Create("Capsule", hero).Add<eng::SphereCollider>();
        Object& rig = Create("Rig", hero);
        skins = &rig.Add<CharacterSkinChanger>();
        skins->character = heroType;
        for (int i = 0; i < kSkins; ++i)
            skins->skins.push_back({"Skin", {eng::Ref<Object>(Create("Body", &rig))}});
        hero->SetActive(true);
        Object& hud = Create("Hud");
        manager = &hud.Add<EnvSkinPropManagerZorv>();
        button = &Create("TrySkin", &hud).Add<eng::UiButton>();
        manager->TrySkinBtn.Reset(button);
        Frame();
    }
    /// A prop with mannequins for skins 1 to 3.
    EnvPlayerSkinProp& Prop() {
        Object& o = CreateInactive("SkinProp");
        auto& prop = o.Add<EnvPlayerSkinProp>();
        // Starts at 1 because the hero already wears 0, so a tried skin always differs from the
        // worn one. It also makes Index one more than the entry's place in the list, which exposes
        // any mix-up of the two.
        for (int i = 1; i < kSkins; ++i)
            prop.SkinPropsData.push_back({eng::Ref<Object>(Create("Mannequin", &o)), i});
        o.SetActive(true);
        return prop;
    }
    bool Offered() const { return button->object().activeSelf(); }
    int Shown(const EnvPlayerSkinProp& prop) const {
        int shown = 0;
        for (const auto& entry : prop.SkinPropsData)
            shown += entry.Skin->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST(EnvPlayerSkinProp, EverySwitchOnShowsOneMannequinAtRandomAndKnowsItsSkin) {
    SkinPropScene s;
    auto& prop = s.Prop();
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        // The choice is made on switching on, so each off and on draws a mannequin anew.
        prop.object().SetActive(false);
        prop.object().SetActive(true);
        ASSERT_EQ(s.Shown(prop), 1);
        const auto& shown = *std::find_if(prop.SkinPropsData.begin(), prop.SkinPropsData.end(),
                                          [](const EnvSkinPropsData& d) { return d.Skin->activeSelf(); });
        EXPECT_EQ(prop.CurrentSkinIndex, shown.Index);
        seen.insert(prop.CurrentSkinIndex);
    }
    // With equal chances, thirty draws leave out one of the three about once in 60,000 runs.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(EnvPlayerSkinProp, AVideoAtThePropDressesTheHeroForThisVisitOnlyAndTheMannequinGoes) {
    SkinPropScene s;
    auto& prop = s.Prop();
    EXPECT_FALSE(s.Offered());
    prop.OnTriggerEnter(*s.heroCollider);
    ASSERT_TRUE(s.Offered());
    // Noted before the click, so the later checks do not depend on what the prop holds once it is
    // switched off.
    const int tried = prop.CurrentSkinIndex;
    s.button->OnClick.Raise();  // no advertising here: the video counts as watched at once
    EXPECT_EQ(s.skins->currentSkinIndex(), tried);
    EXPECT_TRUE(s.skins->skins[size_t(tried)].items[0]->activeSelf());
    EXPECT_FALSE(prop.object().activeSelf());
    EXPECT_FALSE(s.Offered());
    EXPECT_EQ(s.manager->CurrentskinProp.Get(), nullptr);
    // The fallback of 0 is also the skin worn at the start, while a tried skin is 1 to 3, so
    // storing the trial would show here.
    EXPECT_EQ(s.world.prefs().GetInt(CharacterSkinChanger::SelectedKeyOf(PlayerType::Gangster), 0), 0)
        << "a tried skin is not stored";
}

TEST(EnvPlayerSkinProp, IgnoresOtherHeroesAndForgetsThePropWhicheverOneIsLeft) {
    {
        // The inner block ends this scene before the next one is built.
        SkinPropScene s(PlayerType::Krovel);
        s.Prop().OnTriggerEnter(*s.heroCollider);
        EXPECT_FALSE(s.Offered()) << "a prop for another hero";
    }
    SkinPropScene s;
    auto& first = s.Prop();
    auto& second = s.Prop();
    first.OnTriggerEnter(*s.heroCollider);
    second.OnTriggerEnter(*s.heroCollider);
    // The manager holds one prop at a time, so the second entry replaces the first.
    EXPECT_EQ(s.manager->CurrentskinProp.Get(), &second) << "the last one entered";
    second.OnTriggerExit(*s.heroCollider);
    EXPECT_FALSE(s.Offered()) << "still inside the first, yet the button goes";
    // A video finished after the hero walked off tries nothing on.
    s.manager->OnVideoWatched();
    // With no current prop the callback changes nothing: the hero keeps skin 0 and the first prop
    // stays.
    EXPECT_EQ(s.skins->currentSkinIndex(), 0);
    EXPECT_TRUE(first.object().activeSelf());
}

}  // namespace
}  // namespace OpenWorldZorv
