#pragma once
// A world with the stand-ins of the outside services, for the services' tests: links are never opened, and a
// fake advertising facade counts how often the ad networks are started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "services/ads/ad_mediation.h"
#include "services/local/local_platform.h"
#include "support/scene_fixture.h"

namespace services::test {

class CountingMediation final : public AdMediation {
public:
    CountingMediation() { RegisterInstance(); }
    void InitializeMediations() override { ++starts; }
    int starts = 0;
};

/// Every log line while it lives, any level.
class AllLines {
public:
    AllLines() {
        id_ = eng::log::AddSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~AllLines() { eng::log::RemoveSink(id_); }
    bool Has(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int CountOf(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

struct ServicesFixture : eng::test::SceneFixture {
    ServicesFixture() {
        local = &Create("Platform").Add<local::LocalPlatform>();
        local->openLinks = false;
    }
    /// Frames until `done` holds or `seconds` of frames have run; real threads may need a little wall time.
    template <class F>
    bool StepUntil(F done, double seconds = 5) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) {
            Frame();
            if (!done()) usleep(2000);
        }
        return done();
    }
    local::LocalPlatform* local = nullptr;
};

}  // namespace services::test
