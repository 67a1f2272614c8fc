/*
 * Reads the wall clock, and gets the zone offset by breaking one instant into local and UTC fields
 * and subtracting their mktime values.
 */
#include "engine/scene/time.h"

#include <chrono>
#include <ctime>

namespace eng {

double SystemCalendarClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemCalendarClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    return int(std::difftime(std::mktime(&local), std::mktime(&utc)));
}

}  // namespace eng
