/*
 * Seats and removes a vehicle's driver figure, changes the background music around a ride, and
 * polls how far the hero has gone from a vehicle he left. StartDrivingMusic has to run before
 * RestoreMusic, which otherwise gives back the FreeRoam default or the state saved for an earlier
 * ride. WatchHero starts the polling routine, which ends by switching the vehicle off.
 */
#include "vehicles/switching/drive_source_base.h"

#include "common/audio/game_bg_music_manager_zorv.h"
#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

using OpenWorldZorv::GameBGMusicManagerZorv;
using OpenWorldZorv::GameMusicState;

void DriveSourceBase::OnVehicleDestroyFunc() {
    OnVehicleDestroy_.Raise();
}

void DriveSourceBase::SeatDriver(eng::Object* driver) {
    currentDriver_.Reset(driver);
    if (!driver) return;
    driver->SetParent(driverSeat ? &driverSeat->object() : &object(), false);
    driver->transform().SetLocalPosition(eng::Vec3(0));
    driver->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
    driver->SetActive(true);
}

void DriveSourceBase::UnseatDriver() {
    if (eng::Object* driver = currentDriver_.Get()) {
        driver->SetParent(nullptr, true);
        driver->SetActive(false);
    }
    currentDriver_.Reset();
}

void DriveSourceBase::StartDrivingMusic() {
    if (GameBGMusicManagerZorv* music = GameBGMusicManagerZorv::Instance()) {
        currentMusicState_ = music->currentState;
        music->SetState(GameMusicState::VehicleDriving);
    }
}

void DriveSourceBase::RestoreMusic() {
    if (GameBGMusicManagerZorv* music = GameBGMusicManagerZorv::Instance()) music->SetState(currentMusicState_);
}

void DriveSourceBase::WatchHero() {
    // Stopping first keeps a single watch per vehicle. With no hero to measure against, none
    // starts.
    StopWatch();
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    if (eng::Object* hero = players ? players->CurrentSuperHero() : nullptr)
        exitCheck_ = StartRoutine(CheckPlayerDistance(eng::Ref<eng::Transform>(&hero->transform())));
}

void DriveSourceBase::StopWatch() {
    if (exitCheck_.Running()) StopRoutine(exitCheck_);
    exitCheck_ = {};
}

eng::Routine DriveSourceBase::CheckPlayerDistance(eng::Ref<eng::Transform> watched) {
    // Squared to compare without a root: the default 80 m gives 6400.
    const float limit = _exitDisableDistance * _exitDisableDistance;
    for (;;) {
        co_await eng::Seconds(_checkInterval);
        eng::Transform* t = watched.Get();
        if (!t) co_return;
        if (eng::SqrLength(t->position() - transform().position()) >= limit) {
            OnLeftBehind();
            // Cleared before the switch-off, so a StopWatch called during it does not stop this
            // routine from within.
            exitCheck_ = {};
            object().SetActive(false);
            co_return;
        }
    }
}
