#include "world/props/env_skin_prop_manager_zorv.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"
#include "services/ads/ads_manager.h"
#include "world/menus/character_skin_changer.h"
#include "world/props/env_player_skin_prop.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnvSkinPropManagerZorv> registration("EnvSkinPropManagerZorv");
}

void EnvSkinPropManagerZorv::Describe(eng::Fields& f) {
    f("TrySkinBtn", TrySkinBtn);
    f("CurrentskinProp", CurrentskinProp);
    f("CurrentPlayer", CurrentPlayer);
    f.Method("WatchVideoToTrySkin", &EnvSkinPropManagerZorv::WatchVideoToTrySkin);
    f.Method("OnVideoWatched", &EnvSkinPropManagerZorv::OnVideoWatched);
}

void EnvSkinPropManagerZorv::OnCreate() {
    instance_.Reset(this);
}

void EnvSkinPropManagerZorv::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void EnvSkinPropManagerZorv::OnStart() {
    ShowButton(false);
    if (eng::UiButton* button = TrySkinBtn.Get())
        button->OnClick.Add(this, &EnvSkinPropManagerZorv::WatchVideoToTrySkin);
}

void EnvSkinPropManagerZorv::OnUpdate() {
    // A hero who gets into a vehicle at a prop is switched off, which raises no exit; the offer leaves with him.
    if (!CurrentskinProp) return;
    if (eng::Object* player = CurrentPlayer.Get(); !player || !player->activeInHierarchy()) {
        CurrentPlayer.Reset();
        CurrentskinProp.Reset();
        ShowButton(false);
    }
}

void EnvSkinPropManagerZorv::ShowButton(bool shown) {
    if (eng::UiButton* button = TrySkinBtn.Get()) button->object().SetActive(shown);
}

void EnvSkinPropManagerZorv::OnPlayerEnter(eng::Object& player, EnvPlayerSkinProp& prop) {
    CurrentPlayer.Reset(&player);
    CurrentskinProp.Reset(&prop);
    ShowButton(true);
}

void EnvSkinPropManagerZorv::OnPlayerExit(eng::Object&, EnvPlayerSkinProp&) {
    CurrentPlayer.Reset();
    CurrentskinProp.Reset();
    ShowButton(false);
}

void EnvSkinPropManagerZorv::WatchVideoToTrySkin() {
    if (!CurrentskinProp || !CurrentPlayer) return;
    Ads_Manager* ads = Ads_Manager::instance;
    if (!ads) {
        OnVideoWatched();
        return;
    }
    // A video that never completes never calls back: the prop stays where it is.
    ads->ShowInterstitialAd([self = eng::Ref<EnvSkinPropManagerZorv>(this)] {
        if (self) self->OnVideoWatched();
    });
}

void EnvSkinPropManagerZorv::OnVideoWatched() {
    // The hero may have walked off while the video played; then there is nothing to try on.
    EnvPlayerSkinProp* prop = CurrentskinProp.Get();
    eng::Object* player = CurrentPlayer.Get();
    if (!prop || !player) return;
    auto* skins = player->GetInChildren<CharacterSkinChanger>();
    if (!skins) return;
    skins->ApplySkin(prop->CurrentSkinIndex, true);
    prop->object().SetActive(false);
    CurrentskinProp.Reset();
    CurrentPlayer.Reset();
    ShowButton(false);
}

}  // namespace OpenWorldZorv
