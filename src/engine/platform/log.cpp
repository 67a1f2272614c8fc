/*
 * Counts each message by level and passes it to standard error and to the sinks. One lock guards
 * the shared state and stays held while the sinks run, so messages from several threads arrive one
 * at a time and a slow sink holds up the other threads.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace eng::log {
namespace {

struct Sink {
    int id;
    std::function<void(Level, std::string_view)> write;
};

struct State {
    // Work on other threads (a bake, a render) may log too. Recursive: a sink may log, or remove itself.
    std::recursive_mutex mutex;
    std::vector<Sink> sinks;
    int nextId = 1;
    Level consoleLevel = Level::Info;
    // Indexed by the value of Level, so a new level needs a larger array.
    int counts[3]{};
};

State& state() {
    // Built at first use, so static objects may log from their constructors.
    static State s;
    return s;
}

const char* Prefix(Level level) {
    switch (level) {
        case Level::Warning:
            return "warning: ";
        case Level::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Write(Level level, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ++s.counts[int(level)];
    if (level >= s.consoleLevel) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
    auto sinks = s.sinks;  // A sink may remove itself.
    for (auto& sink : sinks)
        sink.write(level, message);
}

int AddSink(std::function<void(Level, std::string_view)> sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused after a removal.
    s.sinks.push_back({s.nextId, std::move(sink)});
    return s.nextId++;
}

void RemoveSink(int id) {
    std::lock_guard lock(state().mutex);
    std::erase_if(state().sinks, [id](const Sink& s) { return s.id == id; });
}

void SetConsoleLevel(Level level) {
    std::lock_guard lock(state().mutex);
    state().consoleLevel = level;
}

int Count(Level level) {
    std::lock_guard lock(state().mutex);
    return state().counts[int(level)];
}

}  // namespace eng::log
