/*
 * Gives the kinds of mission a common path from selection to completion. EnableMission chooses a
 * point, subscribes to its start and to its controller's completion, then selects it; the two
 * handlers unsubscribe themselves, announce the change and call a hook for the derived holder. The
 * base without a template parameter lets holders of different point types sit in one list. The
 * chosen point stays in activePoint_, which the handlers and StartMission share.
 */
#pragma once
// A holder knows the mission points of one kind, selects the one that matches the player's stored level for that
// kind, and on its start and completion switches the music, plays a sound and raises the level.

#include <vector>

#include "common/audio/game_music_state.h"
#include "common/economy/mission_type.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "missions/objectives/mission_controller_zorv.h"
#include "missions/points/base_mission_point.h"

namespace OpenWorldZorv {

class Sound;

class GameMissionsHolder : public eng::Component {
public:
    Sound* CompleteSoundEffect = nullptr;
    Sound* StartMissionSound = nullptr;

    void Describe(eng::Fields& f) override;

    virtual void DisableAllMission() {}
    /// Every point but the one of that mission.
    virtual void DisableAllMission(MissionControllerZorv* mission) {}
    virtual void EnableMission() {}
    virtual void StartMission() {}
    virtual void StartRandomMission() {}

protected:
    /// The index of the point to play: the stored level, or any point once every one has been played.
    int ChooseIndex(MissionType type, int count);
    void AnnounceStart(GameMusicState music);
    void AnnounceComplete(MissionType type);
};

// T is a kind of mission point with a missionController, an OnMissionStart event and the select,
// deselect and start calls used below. A derived holder supplies the list, the type and the music.
template <class T>
class BaseMissionsHolder : public GameMissionsHolder {
public:
    T* ActivePoint() const { return activePoint_.Get(); }

    virtual const std::vector<eng::Ref<T>>& MissionPoints() const = 0;
    virtual MissionType missionType() const = 0;
    virtual GameMusicState MissionMusicState() const = 0;
    virtual void OnMissionStartedExtra() {}
    virtual void OnMissionCompleteExtra() {}

    void DisableAllMission() override {
        for (auto& point : MissionPoints())
            if (point) point->OnDe_SelectMission();
    }

    // Points are matched by their controller; a null mission therefore spares the points that have
    // none.
    void DisableAllMission(MissionControllerZorv* mission) override {
        for (auto& point : MissionPoints())
            if (point && point->missionController.Get() != mission) point->OnDe_SelectMission();
    }

    void EnableMission() override {
        DisableAllMission();
        if (!Choose()) return;
        T* point = activePoint_.Get();
        if (MissionControllerZorv* controller = point->missionController.Get()) {
            // Removing before adding keeps one subscription when the same point is enabled again.
            controller->OnMissionComplete.Remove(this, &BaseMissionsHolder::OnMissionComplete);
            controller->OnMissionComplete.Add(this, &BaseMissionsHolder::OnMissionComplete);
        }
        point->OnMissionStart.Remove(this, &BaseMissionsHolder::OnMissionStarted);
        point->OnMissionStart.Add(this, &BaseMissionsHolder::OnMissionStarted);
        point->OnSelectMission();
    }

    // A point already chosen is kept, so an automatic start runs the one that EnableMission
    // selected.
    void StartMission() override {
        if (!activePoint_ && !Choose()) return;
        activePoint_->OnStartMission();
    }

    void OnMissionStarted() {
        T* point = activePoint_.Get();
        if (!point) return;
        // One start gives one announcement; the next EnableMission subscribes again.
        point->OnMissionStart.Remove(this, &BaseMissionsHolder::OnMissionStarted);
        AnnounceStart(MissionMusicState());
        OnMissionStartedExtra();
    }

    void OnMissionComplete() {
        T* point = activePoint_.Get();
        if (!point) return;
        if (MissionControllerZorv* controller = point->missionController.Get())
            controller->OnMissionComplete.Remove(this, &BaseMissionsHolder::OnMissionComplete);
        AnnounceComplete(missionType());
        OnMissionCompleteExtra();
    }

    // Takes back both subscriptions on the chosen point, so a disabled holder no longer reacts to
    // it.
    void OnDisable() override {
        T* point = activePoint_.Get();
        if (!point) return;
        if (MissionControllerZorv* controller = point->missionController.Get())
            controller->OnMissionComplete.Remove(this, &BaseMissionsHolder::OnMissionComplete);
        point->OnMissionStart.Remove(this, &BaseMissionsHolder::OnMissionStarted);
    }

private:
    // False for an empty list and for an empty entry at the chosen index, so callers can use
    // activePoint_ without a check once this returns true.
    bool Choose() {
        const auto& points = MissionPoints();
        if (points.empty()) return false;
        activePoint_ = points[size_t(ChooseIndex(missionType(), int(points.size())))];
        return bool(activePoint_);
    }

    eng::Ref<T> activePoint_;
};

}  // namespace OpenWorldZorv
