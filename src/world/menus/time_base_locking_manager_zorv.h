#pragma once
// Counts the game time played over every run, menus included, and keeps it in "TotalPlayTime". It lives for the
// rest of the process once a scene has made it; a later one gives way at once.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class TimeBaseLockingManagerZorv final : public eng::Component {
public:
    static constexpr const char* PLAY_TIME_KEY = "TotalPlayTime";

    float totalPlayTime = 0;  ///< Game s.

    /// The process's counter, or nullptr.
    static TimeBaseLockingManagerZorv* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    float GetTotalPlayTime() const { return totalPlayTime; }

private:
    static inline eng::Ref<TimeBaseLockingManagerZorv> instance_;
};
