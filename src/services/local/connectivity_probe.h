#pragma once
// Whether the internet is really reached: a HEAD request to the stand-in's probe address, answered on the main
// thread in a later frame. With no address set nobody is contacted, and the answer follows the device's
// reachability.

#include <functional>

namespace eng {
class World;
class Referable;
}  // namespace eng

namespace services::local {

class ConnectivityProbe {
public:
    /// `finished` gets true for a 2xx answer within the time-out; any error, time-out or other status is false.
    static void Send(eng::World& world, std::function<void(bool)> finished, const eng::Referable* owner);
};

}  // namespace services::local
