/*
 * Fetches one address with libcurl on a detached thread and publishes the outcome through an
 * atomic flag. Start fills the options before the thread exists, and from then on only Run writes
 * result_. Run stores done_ last on each path, so a caller that sees done() return true can read
 * the result without a lock.
 */
#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace eng {
namespace {

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Receiver {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* receiver = static_cast<Receiver*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
    // held, 10 more bytes fit and 20 stop the transfer.
    if (receiver->body->size() + bytes > receiver->limit) {
        receiver->overflow = true;
        return 0;  // Stops the transfer.
    }
    receiver->body->append(data, bytes);
    return bytes;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Start(WebRequestOptions options) {
    InitialiseOnce();
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->options_ = std::move(options);
    // The worker keeps the request alive until it is done, so that dropping one early never waits for it.
    std::thread([request] { request->Run(); }).detach();
    return request;
}

WebRequest::~WebRequest() = default;

void WebRequest::Run() {
    const std::string& url = options_.url;
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        result_.error = "only http and https addresses are fetched";
        done_.store(true, std::memory_order_release);
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result_.error = "no HTTP client";
        done_.store(true, std::memory_order_release);
        return;
    }
    Receiver receiver{&result_.body, options_.maximumBytes};
    long timeoutMs = long(options_.timeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited to the same two schemes, since the check above sees only the first
    // address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOBODY, options_.headOnly ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options_.maximumBytes));
    // CURLOPT_MAXFILESIZE_LARGE can act on an announced length; Receive counts the bytes that
    // really arrive.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result_.status);
    curl_easy_cleanup(curl);
    // Tested first because a refused block also makes curl report a write error, which would hide
    // the real reason.
    if (receiver.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        result_.error = "the answer is larger than allowed";
        result_.body.clear();
    } else if (code != CURLE_OK) {
        result_.error = curl_easy_strerror(code);
    } else if (result_.status < 200 || result_.status > 299) {
        result_.error = "HTTP status " + std::to_string(result_.status);
    } else {
        result_.ok = true;
    }
    if (!result_.ok && result_.error.empty()) result_.error = "failed";
    done_.store(true, std::memory_order_release);
}

}  // namespace eng
