#pragma once
// Answers of a stand-in network, each due a number of frames after it was posted. A network asks for them in its
// update; what an answer posts in turn waits for a later frame, as a real network's callbacks never run inside the
// request that caused them.

#include <functional>
#include <vector>

namespace services::local {

class DelayedAnswers {
public:
    /// `call` runs at the `frames`-th Run from now (at least the next).
    void Post(int frames, std::function<void()> call);
    /// One frame: the answers that come due run, in the order they were posted.
    void Run();
    size_t pending() const { return queue_.size(); }

private:
    struct Answer {
        int frames = 1;
        std::function<void()> call;
    };
    std::vector<Answer> queue_;
};

}  // namespace services::local
