/*
 * Fetches a JSON object of settings on a worker thread and answers typed lookups in it. Fetch
 * prepares a shared job, a detached thread runs it, and ServiceEvents polls its done flag before
 * calling the completion. The worker tries the source, then the last good copy, then settles for
 * an empty object, so the completion gets a usable response in each case. The getters return the
 * caller's fallback when a key is missing or its value has another type.
 */
#include "services/local/remote_config_service.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/data/content_library.h"
#include "engine/data/json.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/web_request.h"
#include "engine/scene/world.h"
#include "services/local/local_platform.h"
#include "services/local/service_events.h"

namespace services::local {
namespace fs = std::filesystem;

namespace {

// Shared by the worker and the polling side. The inputs are set before the thread starts; response
// and problem belong to the worker until done is set, and are only read afterwards.
struct FetchJob {
    std::string source;  ///< An address or a file.
    fs::path cacheFile;  ///< Empty: no player's folder, no cache.
    double timeoutSeconds = 5;
    size_t maximumBytes = 256 * 1024;

    std::atomic<bool> done{false};
    ConfigResponse response;
    std::string problem;  ///< Why the source was not used, for the log.
};

bool IsAddress(const std::string& source) {
    return source.starts_with("http://") || source.starts_with("https://");
}

/// At most `limit` bytes of the file; false when it is missing or longer.
bool ReadBounded(const fs::path& file, size_t limit, std::string& out, std::string& problem) {
    std::error_code ec;
    // The error_code overload reports a missing file instead of throwing. Checking the size first
    // keeps a file over the limit out of memory; a file of exactly the limit passes.
    auto size = fs::file_size(file, ec);
    if (ec) {
        problem = "cannot read " + file.string();
        return false;
    }
    if (size > limit) {
        problem = file.string() + " is larger than allowed";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // A file that has a size but cannot be opened returns false here with no problem text; Fetch
    // then logs "fetch failed".
    return bool(in) || in.eof();
}

bool ParseObject(const std::string& text, eng::Value& out, std::string& problem) {
    eng::JsonError error;
    if (!eng::ParseJson(text, out, error)) {
        problem = "line " + std::to_string(error.line) + ": " + error.message;
        return false;
    }
    // Valid JSON such as an array or a bare number is refused too, because the getters look values
    // up by key.
    if (!out.IsObject()) {
        problem = "not an object of keys";
        return false;
    }
    return true;
}

/// Replaces the last good copy atomically, so that a crash never leaves half a file.
void WriteCache(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::path temporary = file;
    // The temporary file lies beside the target, so the rename stays within one folder.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return;
    }
    // The block above has closed the stream, so its buffered text is written out before the
    // rename. An error lands in ec and is dropped: the fetched values are already in use.
    fs::rename(temporary, file, ec);
}

bool FetchSource(FetchJob& job, std::string& text) {
    if (job.source.empty()) {
        job.problem = "no source set";
        return false;
    }
    if (!IsAddress(job.source)) return ReadBounded(job.source, job.maximumBytes, text, job.problem);
    auto request = eng::WebRequest::Start(
        {.url = job.source, .timeoutSeconds = job.timeoutSeconds, .maximumBytes = job.maximumBytes});
    // This wait blocks its thread, which is why RunFetch belongs on the worker and not in a frame.
    while (!request->done())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!request->result().ok) {
        job.problem = request->result().error;
        return false;
    }
    text = request->result().body;
    return true;
}

void RunFetch(FetchJob& job) {
    std::string text;
    // The cache is written only after the text has parsed as an object, so a broken answer does
    // not replace the last good copy.
    if (FetchSource(job, text) && ParseObject(text, job.response.values, job.problem)) {
        job.response.requestOrigin = ConfigOrigin::Remote;
        if (!job.cacheFile.empty()) WriteCache(job.cacheFile, text);
        return;
    }
    // A separate text for cache trouble keeps job.problem as the reason the source itself failed.
    std::string cached, cacheProblem;
    if (!job.cacheFile.empty() && ReadBounded(job.cacheFile, job.maximumBytes, cached, cacheProblem) &&
        ParseObject(cached, job.response.values, cacheProblem)) {
        job.response.requestOrigin = ConfigOrigin::Cached;
        return;
    }
    job.response.requestOrigin = ConfigOrigin::Default;
    job.response.values = eng::Value::MakeObject();
}

// Runs on the caller's thread because it needs the world, which the worker is not given. A
// relative path not found under the content root is returned unchanged.
std::string ResolveSource(eng::World& world, const std::string& source) {
    if (source.empty() || IsAddress(source) || fs::path(source).is_absolute()) return source;
    if (auto* content = eng::ContentLibrary::Of(world)) {
        fs::path underContent = content->root() / source;
        std::error_code ec;
        if (fs::exists(underContent, ec)) return underContent.string();
    }
    return source;
}

const eng::Value* Member(const eng::Value& values, std::string_view key) {
    return values.IsObject() ? values.Find(key) : nullptr;
}

}  // namespace

float ConfigResponse::GetFloat(std::string_view key, float fallback) const {
    const eng::Value* v = Member(values, key);
    if (!v || !v->IsNumber()) return fallback;
    // A figure beyond a float would come out endless: a delay that never ends, a period that never comes.
    double n = v->AsNumber();
    // 1e39 is a finite double but lies above the largest float, about 3.4e38, so it gives the
    // fallback.
    if (!std::isfinite(n) || std::fabs(n) > double(std::numeric_limits<float>::max())) return fallback;
    return float(n);
}

int ConfigResponse::GetInt(std::string_view key, int fallback) const {
    const eng::Value* v = Member(values, key);
    if (!v || !v->IsNumber()) return fallback;
    // 3.0 equals its truncated value and gives 3; 3.5 truncates to 3, differs, and gives the
    // fallback.
    double n = v->AsNumber();
    // A whole number that fits; a fraction or a huge figure is of another type.
    if (n != double(int64_t(n)) || n < -2147483648.0 || n > 2147483647.0) return fallback;
    return int(n);
}

bool ConfigResponse::GetBool(std::string_view key, bool fallback) const {
    const eng::Value* v = Member(values, key);
    // Nothing is converted: a number 1 or a text "true" gives the fallback.
    return v && v->IsBool() ? v->AsBool() : fallback;
}

std::string ConfigResponse::GetString(std::string_view key, std::string_view fallback) const {
    const eng::Value* v = Member(values, key);
    return v && v->IsString() ? v->AsString() : std::string(fallback);
}

bool RemoteConfigService::InitializeServices(eng::World& world, std::string& error) {
    const LocalPlatform* local = LocalPlatform::Of(world);
    // Without a LocalPlatform the initialisation succeeds; error is written only on failure.
    if (local && local->failServicesInitialisation) {
        error = "the services could not be reached";
        return false;
    }
    return true;
}

void RemoteConfigService::Fetch(eng::World& world, std::function<void(const ConfigResponse&)> completed,
                                const eng::Referable* owner) {
    auto job = std::make_shared<FetchJob>();
    // Without a LocalPlatform the source stays empty, so the worker goes on to the cache and then
    // to the empty object.
    if (const LocalPlatform* local = LocalPlatform::Of(world)) {
        job->source = ResolveSource(world, local->remoteConfigSource);
        job->timeoutSeconds = local->remoteConfigTimeout;
        job->maximumBytes = size_t(local->remoteConfigMaxBytes);
    }
    if (!world.prefs().folder().empty()) job->cacheFile = fs::path(world.prefs().folder()) / kCacheFile;
    // The thread holds its own reference to the job and nothing of the world, so the job stays
    // valid even if the polling side lets go first.
    std::thread([job] {
        RunFetch(*job);
        // The release store pairs with the acquire load in the poll: once done reads true,
        // everything RunFetch wrote is visible there.
        job->done.store(true, std::memory_order_release);
    }).detach();
    ServiceEvents::Of(world).WhenReady([job] { return job->done.load(std::memory_order_acquire); },
                                       [job, completed = std::move(completed)] {
                                           // Cached and default answers are logged with the reason
                                           // the source failed, and still reach the completion.
                                           if (job->response.requestOrigin != ConfigOrigin::Remote)
                                               eng::log::Warning("[RemoteConfig] {}",
                                                                 job->problem.empty() ? "fetch failed" : job->problem);
                                           completed(job->response);
                                       },
                                       owner);
}

}  // namespace services::local
