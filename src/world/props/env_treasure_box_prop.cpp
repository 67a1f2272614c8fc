/*
 * Takes a chest from ready, through offered, to opened and switched off. Entering the trigger puts
 * this chest's handler on the HUD button, the button starts a video, and its completion starts
 * Open, which runs the timed sequence. GetReady restores the ring, trigger, clip and scale that
 * Open changed, so enabling the object again begins a new round.
 */
#include "world/props/env_treasure_box_prop.h"

#include "core/player/player_controller.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_button.h"
#include "missions/session/game_ui_manager_zorv.h"
#include "services/ads/ads_manager.h"
#include "world/props/box_clip_player.h"
#include "world/props/cash_drop_pool.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnvTreasureBoxProp> registration("EnvTreasureBoxProp");

eng::UiButton* OpenButton() {
    GameUiManagerZorv* hud = GameUiManagerZorv::instance();
    return hud ? hud->OpenTreasureBtn.Get() : nullptr;
}

eng::Object* HeroOf(eng::Collider& other) {
    auto* hero = other.object().GetInParent<QM_Core::PlayerController>();
    return hero ? &hero->object() : nullptr;
}
}  // namespace

void EnvTreasureBoxProp::Describe(eng::Fields& f) {
    f("BoxAnimation", BoxAnimation);
    f("triggerCol", triggerCol);
    f("RingParticle", RingParticle);
    f("IdleAnimString", IdleAnimString);
    f("OpenAnimString", OpenAnimString);
    f.Method("WatchVideoToOpenTreasure", &EnvTreasureBoxProp::WatchVideoToOpenTreasure);
    f.Method("OnTreasureVideoWatched", &EnvTreasureBoxProp::OnTreasureVideoWatched);
}

void EnvTreasureBoxProp::OnEnable() {
    StartRoutine(GetReady());
}

eng::Routine EnvTreasureBoxProp::GetReady() {
    co_await eng::Seconds(kReadyDelay);
    if (RingParticle) RingParticle->SetActive(true);
    if (eng::Collider* trigger = triggerCol.Get()) trigger->SetEnabled(true);
    if (BoxClipPlayer* clips = BoxAnimation.Get()) clips->Play(IdleAnimString);
    // The last round ended with the scale shrunk to zero, so without this a chest used again would
    // stay invisible.
    transform().SetLocalScale(eng::Vec3(1));
}

void EnvTreasureBoxProp::OnTriggerEnter(eng::Collider& other) {
    if (eng::Object* hero = HeroOf(other)) {
        OfferButton(true);
        // This has to follow OfferButton, which clears offeredTo_. In the other order OnUpdate
        // would find no hero and withdraw the offer.
        offeredTo_.Reset(hero);
    }
}

void EnvTreasureBoxProp::OnTriggerExit(eng::Collider& other) {
    if (HeroOf(other)) OfferButton(false);
}

void EnvTreasureBoxProp::OnUpdate() {
    // A hero who gets into a vehicle here is switched off, which raises no exit; the offer leaves with him.
    if (offered_ && !(offeredTo_ && offeredTo_->activeInHierarchy())) OfferButton(false);
}

void EnvTreasureBoxProp::OfferButton(bool shown) {
    // The state changes before the button is looked up, so it stays correct even when there is no
    // HUD.
    offered_ = shown;
    offeredTo_.Reset();
    eng::UiButton* button = OpenButton();
    if (!button) return;
    // The HUD button is shared by the chests. Clearing it first leaves one handler at most, so a
    // click opens only the chest offered last, and entering twice doesn't open it twice.
    button->OnClick.Clear();
    if (shown) button->OnClick.Add(this, &EnvTreasureBoxProp::WatchVideoToOpenTreasure);
    button->object().SetActive(shown);
}

void EnvTreasureBoxProp::WatchVideoToOpenTreasure() {
    Ads_Manager* ads = Ads_Manager::instance;
    // With no ads manager the chest opens straight away.
    if (!ads) {
        OnTreasureVideoWatched();
        return;
    }
    // A refused or failed video never calls back: the chest stays shut and offered.
    ads->ShowInterstitialAd([self = eng::Ref<EnvTreasureBoxProp>(this)] {
        // The chest may be destroyed while the video plays; the reference is then empty and the
        // callback does nothing.
        if (self) self->OnTreasureVideoWatched();
    });
}

void EnvTreasureBoxProp::OnTreasureVideoWatched() {
    StartRoutine(Open());
}

eng::Routine EnvTreasureBoxProp::Open() {
    // The offer and the trigger go before the first wait, so the hero can't be offered the chest
    // again while it opens.
    OfferButton(false);
    if (RingParticle) RingParticle->SetActive(false);
    if (eng::Collider* trigger = triggerCol.Get()) trigger->SetEnabled(false);
    // With the tween, the waits add up to 0.1 + 2 + 1 s, and 0.5 s of shrinking brings the chest
    // to its end about 3.6 s after the video.
    co_await eng::Seconds(kOpenDelay);
    if (BoxClipPlayer* clips = BoxAnimation.Get()) clips->Play(OpenAnimString);
    co_await eng::Seconds(kSpillDelay);
    // Range(5, 8) gives 5, 6 or 7 pickups. Count and radius are both nonzero, so the pool's own
    // defaults don't apply.
    if (CashDropPool* pool = CashDropPool::instance())
        pool->SpawnCashAt(transform(), world().random("props").Range(kLeastCash, kMostCash + 1), kSpillRadius);
    co_await eng::Seconds(kShrinkDelay);
    if (auto* tweens = world().module<eng::Tweens>())
        tweens->Scale(transform(), eng::Vec3(0), kShrinkSeconds)
            .SetEase(eng::Ease::InBack)
            .OnComplete(this, &EnvTreasureBoxProp::Gone);
    else
        Gone();
}

void EnvTreasureBoxProp::Gone() {
    // The object is switched off rather than destroyed, so that OnEnable can make it ready again.
    object().SetActive(false);
}

}  // namespace OpenWorldZorv
