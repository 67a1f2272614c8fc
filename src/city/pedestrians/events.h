/*
 * Links the walkers to whatever follows them: code that has news raises an event, and the
 * listeners added to that event get its arguments. The events are static, so one set of listeners
 * serves the whole program and stays until it is removed or Clear runs. Some events have a Trigger
 * wrapper here; the trigger and collision events have none and are raised directly.
 */
#pragma once
// The pedestrian system's event hub. Each event carries the pedestrian's pool index; every listener filters by it.
// Cleared with the pedestrian manager.

#include <string>

#include "city/intersection.h"
#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/scene/event.h"

namespace eng {
// Only pointers to these types pass through, so declaring them is enough and the header stays
// light to include.
class Collider;
struct Contact;
}  // namespace eng

namespace Trov::PedestrianSystem {

class Pedestrian;
class PedestrianBehaviour;

class Events {
public:
    static inline eng::Event<int, eng::Vec3> OnPedestrianAdded;
    static inline eng::Event<int> OnPedestrianRemoved;
    static inline eng::Event<int, eng::Vec3> OnDestinationChanged;
    static inline eng::Event<int> OnDestinationReached;
    // Pool index, the waypoint reached, then the text that goes with it.
    static inline eng::Event<int, int, std::string> OnWaypointReached;
    static inline eng::Event<int> OnCustomWaypointRequested;
    static inline eng::Event<int, UrbanSystem::Internal::IIntersection*, int> OnStreetCrossing;
    // The first number is a waypoint, not a pool index, so a listener must not compare it with its
    // own walker's index.
    static inline eng::Event<int, bool> OnStopStateChanged;
    static inline eng::Event<int, PedestrianBehaviour*> OnBehaviourChanged;
    static inline eng::Event<int, eng::Collider*, ObstacleTypes> OnObjectTriggerEnter;
    static inline eng::Event<int, eng::Collider*, ObstacleTypes> OnObjectTriggerStay;
    // Carries no collider: a listener learns that something has left, not what.
    static inline eng::Event<int> OnObjectTriggerExit;
    static inline eng::Event<int, Pedestrian*> OnPedestrianTriggerEnter;
    static inline eng::Event<int, Pedestrian*> OnPedestrianTriggerExit;
    static inline eng::Event<int, Pedestrian*, eng::Collider*> OnPedestrianTriggerStay;
    static inline eng::Event<int, const eng::Contact*, ObstacleTypes> OnCollisionEnter;

    static void TriggerPedestrianAddedEvent(int index, eng::Vec3 position) { OnPedestrianAdded.Raise(index, position); }
    static void TriggerPedestrianRemovedEvent(int index) { OnPedestrianRemoved.Raise(index); }
    static void TriggerDestinationChangedEvent(int index, eng::Vec3 position) {
        OnDestinationChanged.Raise(index, position);
    }
    static void TriggerDestinationReachedEvent(int index) { OnDestinationReached.Raise(index); }
    static void TriggerWaypointReachedEvent(int index, int waypoint, const std::string& data) {
        OnWaypointReached.Raise(index, waypoint, data);
    }
    static void TriggerCustomWaypointRequestedEvent(int index) { OnCustomWaypointRequested.Raise(index); }
    static void TriggerStreetCrossingEvent(int index, UrbanSystem::Internal::IIntersection* crossing, int waypoint) {
        OnStreetCrossing.Raise(index, crossing, waypoint);
    }
    static void TriggerStopStateChangedEvent(int waypoint, bool stop) { OnStopStateChanged.Raise(waypoint, stop); }
    static void TriggerBehaviourChangedEvent(int index, PedestrianBehaviour* behaviour) {
        OnBehaviourChanged.Raise(index, behaviour);
    }

    /// Drops every listener (the system's tear-down).
    static void Clear();
};

}  // namespace Trov::PedestrianSystem
