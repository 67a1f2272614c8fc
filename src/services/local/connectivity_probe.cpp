/*
 * Answers from the reachability setting alone, or from a HEAD request that is polled until done.
 * Both ways deliver through the world's ServiceEvents, tied to the caller's owner.
 */
#include "services/local/connectivity_probe.h"

#include "engine/platform/web_request.h"
#include "services/local/local_platform.h"
#include "services/local/service_events.h"

namespace services::local {

void ConnectivityProbe::Send(eng::World& world, std::function<void(bool)> finished, const eng::Referable* owner) {
    ServiceEvents& events = ServiceEvents::Of(world);
    const LocalPlatform* local = LocalPlatform::Of(world);
    bool reachable = LocalPlatform::ReachabilityOf(world) != Reachability::NotReachable;
    // A NotReachable setting answers false even when an address is set. Without a LocalPlatform,
    // ReachabilityOf reports the local network, so the answer is true.
    if (!reachable || !local || local->probeUrl.empty()) {
        events.Post([finished = std::move(finished), reachable] { finished(reachable); }, owner);
        return;
    }
    auto request =
        eng::WebRequest::Start({.url = local->probeUrl, .headOnly = true, .timeoutSeconds = local->probeTimeout});
    events.WhenReady([request] { return request->done(); },
                     [request, finished = std::move(finished)] { finished(request->result().ok); }, owner);
}

}  // namespace services::local
