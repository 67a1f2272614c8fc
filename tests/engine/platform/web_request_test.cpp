/*
 * Runs web requests against small servers on the loopback address and checks the result each one
 * ends with. A test starts a request, passes it to Wait, which sleeps and polls until the request
 * reports itself done, and then reads the copied result. Refused addresses take the same path, so
 * they too must end as done with a failed result.
 */
#include "engine/platform/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/loopback_http.h"

namespace eng {
namespace {

/// The request's result once done; a copy, since the request may be a temporary that ends with the call.
WebResult Wait(const std::shared_ptr<WebRequest>& request) {
    // At least 4 s of patience (2000 sleeps of 2 ms), after which a stuck request fails the test
    // instead of hanging the run.
    for (int i = 0; i < 2000 && !request->done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(request->done());
    return request->result();
}

TEST(WebRequest, FetchesABodyAndAsksHeadersOnlyForAProbe) {
    test::LoopbackHttp server(200, R"({"a": 1})");
    const WebResult& get = Wait(WebRequest::Start({.url = server.Url("/c.json")}));
    EXPECT_TRUE(get.ok) << get.error;
    EXPECT_EQ(get.body, R"({"a": 1})");
    const WebResult& head = Wait(WebRequest::Start({.url = server.Url("/"), .headOnly = true}));
    EXPECT_TRUE(head.ok);
    EXPECT_EQ(head.body, "");
    // The list is compared in order, which holds because Wait ends the GET before the HEAD is
    // started.
    EXPECT_EQ(server.methods(), (std::vector<std::string>{"GET", "HEAD"}));
}

TEST(WebRequest, FailsOnAnErrorStatusALongBodyOrAnAddressThatIsNotTheWebs) {
    test::LoopbackHttp failing(404, "missing");
    const WebResult& missing = Wait(WebRequest::Start({.url = failing.Url()}));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);

    test::LoopbackHttp large(200, std::string(5000, 'x'));
    const WebResult& tooLong = Wait(WebRequest::Start({.url = large.Url(), .maximumBytes = 1000}));
    EXPECT_FALSE(tooLong.ok);
    // An overlong body is dropped whole: 5000 bytes against a limit of 1000 must not leave the
    // first 1000.
    EXPECT_EQ(tooLong.body, "");

    for (const char* address : {"file:///etc/hostname", "", "ftp://127.0.0.1/x"}) {
        const WebResult& refused = Wait(WebRequest::Start({.url = address}));
        EXPECT_FALSE(refused.ok) << address;
    }
}

TEST(WebRequest, AHostThatNeverAnswersFailsAtTheTimeOut) {
    // Listens, so the connection is made, but never reads or answers.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so the system picks a free one; getsockname then writes it back
    // for the URL.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 4);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    auto request = WebRequest::Start({.url = url, .timeoutSeconds = 0.3});
    EXPECT_FALSE(request->done());  // The caller is never held up.
    const WebResult& result = Wait(request);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    close(listener);
}

}  // namespace
}  // namespace eng
