#pragma once
// The place in the city where one mission begins: a marker, a start trigger and, beneath it, the mission's
// controller object, which stays inactive except while its mission runs. The holder of its kind selects it
// (marker and trigger on), deselects it (everything off) or starts it. Kinds of point add behaviour in the hooks.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace OpenWorldZorv {

class MissionControllerZorv;

class BaseMissionPoint : public eng::Component {
public:
    float MissionTime = 200;  ///< s: the mission's time limit.
    eng::Ref<eng::Collider> MissionStartTrigger;
    eng::Ref<MissionControllerZorv> missionController;
    eng::Ref<eng::Object> CheckPoint;
    /// The mission started; the holder switches the music and plays its sound.
    eng::Event<> OnMissionStart;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void OnSelectMission();
    void OnDe_SelectMission();
    virtual void OnStartMission();
    /// The mission timer's callback.
    virtual void OnTimeUp();

    /// True for a collider of the hero on foot.
    static bool IsPlayer(eng::Collider& other);

protected:
    virtual void OnSelected() {}
    virtual void OnDeSelected() {}
    virtual void OnStarted() {}
    virtual void OnPlayerEnterTrigger();
    void DescribeBase(eng::Fields& f);
    void SetControllerActive(bool active);
};

}  // namespace OpenWorldZorv
