/*
 * Gathers typed digits into one code string and, on a call, runs a coroutine that waits, looks the
 * code up and places the matching vehicle in the world. The button handlers and the coroutine
 * share currentCode and isDialing. While isDialing is set, the handlers for typing, deleting,
 * clearing and calling return at once, so the code that gets looked up is the one shown when the
 * call began. The flag and the buttons' interactable state therefore have to be set and released
 * together, on the normal ends of Dial and in OnDisable.
 */
#include "world/phone/mobile_phone_dialer.h"

#include <fmt/core.h>

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "services/ui/toast_manager_zorv.h"
#include "vehicles/switching/i_drive_source.h"
#include "world/phone/cheat_code_database.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<MobilePhoneDialer> registration("MobilePhoneDialer");
}

void MobilePhoneDialer::Describe(eng::Fields& f) {
    f("database", database);
    f("dialText", dialText);
    f("statusText", statusText);
    f("dialingTime", dialingTime, {.unit = "s", .min = 0});
    f("numberButtons", numberButtons);
    f("callButton", callButton);
    f("backspaceButton", backspaceButton);
    f("clearButton", clearButton);
    f("spawnPoint", spawnPoint);
    f("spawnDistance", spawnDistance, {.unit = "m"});
    f("spawnHeightOffset", spawnHeightOffset, {.unit = "m"});
    f("currentCode", currentCode);
    f("isDialing", isDialing);
}

void MobilePhoneDialer::OnStart() {
    // The index is the digit, so an unset slot is skipped without shifting the rest: with slot 7
    // empty, slot 8 still types "8".
    for (size_t i = 0; i < numberButtons.size(); ++i) {
        eng::UiButton* button = numberButtons[i].Get();
        if (!button) continue;
        // The digit handlers hold a Ref and test it on every press, so a press does nothing once
        // the dialer is gone.
        eng::Ref<MobilePhoneDialer> self(this);
        const std::string digit = std::to_string(i);
        button->OnClick.Add(
            [self, digit] {
                if (auto* dialer = self.Get()) dialer->AddDigit(digit);
            },
            this);
    }
    if (callButton) callButton->OnClick.Add(this, &MobilePhoneDialer::CallCheatCode);
    if (backspaceButton) backspaceButton->OnClick.Add(this, &MobilePhoneDialer::Backspace);
    if (clearButton) clearButton->OnClick.Add(this, &MobilePhoneDialer::ClearCode);
    UpdateDialText();
    SetStatusText("");
}

void MobilePhoneDialer::OnDisable() {
    // Switched off mid-call, the dialling routine dies with it: give the pad back rather than leave it dead.
    if (!isDialing) return;
    // The typed code is kept here, unlike after a finished call, so it can be called again when
    // the pad comes back.
    isDialing = false;
    SetStatusText("");
    SetButtonsInteractable(true);
}

void MobilePhoneDialer::OnDestroy() {
    if (callButton) callButton->OnClick.Remove(this, &MobilePhoneDialer::CallCheatCode);
    if (backspaceButton) backspaceButton->OnClick.Remove(this, &MobilePhoneDialer::Backspace);
    if (clearButton) clearButton->OnClick.Remove(this, &MobilePhoneDialer::ClearCode);
}

void MobilePhoneDialer::AddDigit(std::string digit) {
    if (isDialing) return;
    currentCode += digit;
    UpdateDialText();
    SetStatusText("");
}

void MobilePhoneDialer::Backspace() {
    if (isDialing) return;
    // pop_back on an empty string is undefined, hence the test. The status line is cleared either
    // way.
    if (!currentCode.empty()) {
        currentCode.pop_back();
        UpdateDialText();
    }
    SetStatusText("");
}

void MobilePhoneDialer::ClearCode() {
    if (isDialing) return;
    currentCode.clear();
    UpdateDialText();
    SetStatusText("");
}

void MobilePhoneDialer::CallCheatCode() {
    if (isDialing) return;
    // An empty code ends here, before isDialing is set, so the pad stays live and the database is
    // not asked.
    if (currentCode.empty()) {
        SetStatusText("Enter Cheat Code");
        Toast("Enter Cheat Code");
        return;
    }
    StartRoutine(Dial());
}

eng::Routine MobilePhoneDialer::Dial() {
    isDialing = true;
    SetButtonsInteractable(false);
    float timer = 0;
    int dots = 0;
    // The wait is made of whole steps of kDotSeconds. With 1.5 s it runs six times and shows 1, 2,
    // 3, 1, 2, 3 dots; 0.6 s is stretched to three steps, 0.75 s; 0 skips the loop.
    while (timer < dialingTime) {
        dots = dots % 3 + 1;
        SetStatusText("Dialing" + std::string(size_t(dots), '.'));
        timer += kDotSeconds;
        co_await eng::Seconds(kDotSeconds);
    }
    // This exit leaves currentCode as typed, whereas the paths further down end by clearing it.
    if (!database) {
        eng::log::Error("CheatCodeDatabase missing!");
        SetStatusText("Database Missing");
        co_await eng::Seconds(kMissingDbSeconds);
        SetStatusText("");
        SetButtonsInteractable(true);
        isDialing = false;
        co_return;
    }
    const VehicleData* vehicle = database->GetVehicleByCheatCode(currentCode);
    if (!vehicle) {
        eng::log::Warning("Invalid cheat code: {}", currentCode);
        SetStatusText("Invalid Cheat Code");
        Toast("Invalid Cheat Code");
        co_await eng::Seconds(kResultSeconds);
    } else if (vehicle->prefab.empty()) {
        eng::log::Warning("Prefab missing for: {}", vehicle->vehicleName);
        SetStatusText("Prefab Missing");
        co_await eng::Seconds(kResultSeconds);
    } else {
        const VehicleData chosen = *vehicle;  // the catalogue is not ours to hold across waits
        SetStatusText("Cheat Activated");
        Toast("Cheat Active : " + chosen.vehicleName);
        co_await eng::Seconds(kSpawnDelay);
        SpawnVehicle(chosen);
        co_await eng::Seconds(kAfterSpawnSeconds);
    }
    // ClearCode would return at once here because isDialing is still true, so the clearing has its
    // own method without that test.
    ClearCodeAfterDialing();
    SetButtonsInteractable(true);
    isDialing = false;
}

// The place is chosen in order: the fixed spawn point, then the hero, then the world origin with
// no rotation. A hero at (10, 0, 5) with forward (0, 0, 1) and a distance of 6 gives (10, 0, 11),
// which is then dropped to the ground.
eng::Object* MobilePhoneDialer::SpawnVehicle(const VehicleData& vehicle) {
    eng::Vec3 place{0};
    eng::Quat rotation = eng::Identity();
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    if (spawnPoint) {
        place = spawnPoint->position();
        rotation = spawnPoint->rotation();
    } else if (hero) {
        const eng::Vec3 forward = hero->transform().forward();
        place = hero->transform().position() + forward * spawnDistance;
        rotation = eng::LookRotation(forward, eng::kUp);
    }
    const eng::Vec3 at = GetGroundPosition(place);
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    eng::Object* copy = content ? content->Instantiate(vehicle.prefab, at, rotation) : nullptr;
    if (!copy) return nullptr;
    copy->SetActive(true);
    // A kinematic body is not moved by gravity or collisions, so the flag is taken off to let the
    // vehicle drive. A copy without a drive source or body is left as it came.
    if (auto* source = copy->GetInChildren<IDriveSource>(true))
        if (eng::RigidBody* body = source->rb()) body->isKinematic = false;
    eng::log::Info("Spawned cheat vehicle: {}", vehicle.vehicleName);
    return copy;
}

eng::Vec3 MobilePhoneDialer::GetGroundPosition(eng::Vec3 place) {
    const eng::Vec3 lift{0, spawnHeightOffset, 0};
    eng::RaycastHit hit;
    if (auto* physics = world().module<eng::Physics>();
        physics && physics->Raycast(place + eng::Vec3(0, kRayLift, 0), -eng::kUp, hit, kRayLength, eng::kAllLayers))
        return hit.point + lift;
    return place + lift;
}

// This only changes the buttons. The handlers go by isDialing, so code that calls them directly is
// still refused during a call.
void MobilePhoneDialer::SetButtonsInteractable(bool interactable) {
    for (auto& button : numberButtons)
        if (button) button->interactable = interactable;
    for (eng::UiButton* button : {callButton.Get(), backspaceButton.Get(), clearButton.Get()})
        if (button) button->interactable = interactable;
}

void MobilePhoneDialer::UpdateDialText() {
    if (dialText) dialText->text = currentCode;
}

void MobilePhoneDialer::SetStatusText(std::string text) {
    if (statusText) statusText->text = std::move(text);
}

void MobilePhoneDialer::ClearCodeAfterDialing() {
    currentCode.clear();
    UpdateDialText();
    SetStatusText("");
}

void MobilePhoneDialer::Toast(const std::string& message) {
    if (auto* toasts = ToastManagerZorv::instance()) toasts->ShowToast(message, {1, 1, 1, 1});
}

}  // namespace OpenWorldZorv
