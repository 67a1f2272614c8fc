/*
 * Holds what the defusal games share: applying a DiffuseSprite to an image, raising the outcome
 * events, writing the mission clock and passing the wire sound to the manager.
 */
#include "missions/minigames/bomb_diffuse_game.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_picture.h"
#include "engine/ui/ui_text.h"
#include "missions/minigames/bomb_diffuse_manager.h"
#include "missions/objectives/mission_timer_manager_zorv.h"

namespace OpenWorldZorv {

void DiffuseSprite::Describe(eng::Fields& f) {
    f("picture", picture);
    f("tint", tint);
    f("fillAmount", fillAmount, {.min = 0, .max = 1});
    f("icon", icon);
}

void DiffuseSprite::ApplyTo(eng::UiImage& image, eng::Color color) const {
    // The picture is loaded only when its name changes, so repeated calls cost no reload; an empty
    // name leaves the image without a texture.
    if (picture != image.picture) {
        image.picture = picture;
        image.texture = picture.empty() ? nullptr : eng::LoadUiPicture(image.world(), picture);
    }
    image.color = eng::Color{tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a};
    image.fillAmount = fillAmount;
    if (auto* label = image.GetInChildren<eng::UiText>(true)) label->text = icon;
}

void BombDiffuseGame::DiffuseSuccess() {
    OnSuccessfulDiffuse.Raise();
}

void BombDiffuseGame::DiffuseFailed() {
    OnFailedDiffuse.Raise();
}

void BombDiffuseGame::ShowMissionTime(eng::UiText* timerText) {
    MissionTimerManagerZorv* timer = MissionTimerManagerZorv::instance();
    if (!timerText || !timer) return;
    // Time below zero shows as 00:00. Both parts round down, so 125.9 s gives 2 minutes and 5
    // seconds, "02:05".
    const float remaining = std::max(timer->timeRemaining(), 0.0f);
    const int minutes = int(std::floor(remaining / 60));
    const int seconds = int(std::floor(std::fmod(remaining, 60.0f)));
    timerText->text = fmt::format("{:02}:{:02}", minutes, seconds);
}

void BombDiffuseGame::PlayWireCutSound() {
    if (auto* manager = BombDiffuseManager::instance()) manager->PlayWireCutSound();
}

eng::Routine BombDiffuseGame::ReportAfter(float seconds, bool success) {
    // The wait counts real seconds, so slowed game time doesn't stretch it. Whoever listens when
    // it ends hears the outcome; the manager may have unsubscribed by then.
    co_await eng::RealSeconds(seconds);
    if (success)
        DiffuseSuccess();
    else
        DiffuseFailed();
}

}  // namespace OpenWorldZorv
