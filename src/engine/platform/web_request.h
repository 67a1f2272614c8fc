#pragma once
// One HTTP(S) request made on a worker thread, so that no frame waits for the network. The game polls it from
// the main thread; the answer is handed over whole once the worker is done.
//
//   auto request = WebRequest::Start({.url = "https://example.org/config.json", .timeoutSeconds = 5});
//   while (!request->done()) co_await NextFrame();  // the request stays in the routine's own named local
//   if (request->result().ok) Use(request->result().body);

#include <atomic>
#include <memory>
#include <string>

namespace eng {

struct WebRequestOptions {
    std::string url;
    bool headOnly = false;          ///< Asks for the headers only (a reachability probe).
    double timeoutSeconds = 3;      ///< The whole request, connecting included.
    size_t maximumBytes = 1 << 20;  ///< A longer body fails the request.
};

struct WebResult {
    bool ok = false;  ///< Reached the host and got a 2xx status.
    long status = 0;  ///< HTTP status; 0 when nothing answered.
    std::string body;
    std::string error;  ///< Why it failed, for the log.
};

class WebRequest {
public:
    /// Starts at once on a thread of its own. Only http and https addresses are fetched; others fail.
    static std::shared_ptr<WebRequest> Start(WebRequestOptions options);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    /// Valid once done().
    const WebResult& result() const { return result_; }

private:
    WebRequest() = default;
    void Run();

    WebRequestOptions options_;
    WebResult result_;
    std::atomic<bool> done_{false};
};

}  // namespace eng
