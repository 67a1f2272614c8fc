#pragma once
// What the vehicles ask of the layers above them: the traffic system gives up a car the hero takes, and its own
// component on the car is found by type. Registered by the traffic manager.

namespace eng {
class Object;
}

/// The traffic system's table of cars.
class ITrafficVehicles {
public:
    virtual ~ITrafficVehicles() = default;
    /// The index of the traffic car on that object, or -1.
    virtual int GetVehicleIndex(eng::Object* vehicle) = 0;
    /// Takes that car out of traffic control; a bad index is logged as an error and changes nothing.
    virtual void ExcludeVehicleFromSystem(int index) = 0;
};

/// The traffic system's own component on one of its cars, which the car's drive source switches off while the
/// hero drives it. A reference of this type finds that component among the car's others.
class ITrafficCarComponent {
public:
    virtual ~ITrafficCarComponent() = default;
};
