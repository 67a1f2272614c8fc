#include "services/local/delayed_answers.h"

#include <algorithm>

namespace services::local {

void DelayedAnswers::Post(int frames, std::function<void()> call) {
    queue_.push_back({std::max(1, frames), std::move(call)});
}

void DelayedAnswers::Run() {
    // Taken out first: a handler may post again, and its answer waits for a later frame.
    std::vector<std::function<void()>> due;
    for (Answer& answer : queue_)
        if (--answer.frames <= 0) due.push_back(std::move(answer.call));
    std::erase_if(queue_, [](const Answer& a) { return a.frames <= 0; });
    for (auto& call : due)
        call();
}

}  // namespace services::local
