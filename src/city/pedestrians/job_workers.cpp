/*
 * Shares one job at a time between kept threads and the caller. Run writes the job under the
 * mutex, raises the generation and wakes the helpers; they and the caller then claim batches from
 * one atomic counter. Run returns only after each helper has checked out, so the job's fields are
 * never rewritten while a helper reads them. Calls to Run must not overlap or nest, since there is
 * room for a single job.
 */
#include "city/pedestrians/job_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Trov::PedestrianSystem::Internal {

struct JobWorkers::Shared {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    uint64_t generation = 0;  ///< A new job each time it grows.
    bool quitting = false;
    int busy = 0;  ///< Helpers still inside the current job.

    BatchFunction function = nullptr;
    const void* context = nullptr;
    int count = 0, batchSize = 1;
    // First index not yet claimed. It may run past count, which simply means that no work is left.
    std::atomic<int> next{0};

    /// Takes batches until none is left.
    void Work() {
        for (;;) {
            // Claiming is one atomic step, so no two threads get the same batch. With count 10 and
            // batch size 4 the claims are 0, 4 and 8, giving [0,4), [4,8) and [8,10); a claim of
            // 12 ends the loop.
            int begin = next.fetch_add(batchSize);
            if (begin >= count) return;
            function(context, begin, std::min(count, begin + batchSize));
        }
    }

    void Helper() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex);
                // Comparing generations rather than waiting for a bare signal keeps a helper from
                // missing a job announced before it began to wait, and from running one job twice.
                wake.wait(lock, [&] { return quitting || generation != seen; });
                if (quitting) return;
                seen = generation;
            }
            Work();
            std::lock_guard lock(mutex);
            if (--busy == 0) done.notify_one();
        }
    }
};

JobWorkers::JobWorkers(int threads) : shared_(std::make_unique<Shared>()) {
    for (int t = 0; t < threads; ++t)
        shared_->threads.emplace_back([s = shared_.get()] { s->Helper(); });
}

JobWorkers::~JobWorkers() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quitting = true;
    }
    // The flag is set under the mutex first, so a helper about to sleep cannot miss it; joining
    // must end before the shared state is freed.
    shared_->wake.notify_all();
    for (std::thread& t : shared_->threads)
        t.join();
}

int JobWorkers::threads() const {
    return int(shared_->threads.size());
}

void JobWorkers::Run(int count, int batchSize, BatchFunction function, const void* context) {
    if (count <= 0) return;
    Shared& s = *shared_;
    batchSize = std::max(1, batchSize);
    // Without helpers, or when one batch covers everything, the function gets the whole range in a
    // single call.
    if (s.threads.empty() || count <= batchSize) {
        function(context, 0, count);
        return;
    }
    {
        std::lock_guard lock(s.mutex);
        s.function = function;
        s.context = context;
        s.count = count;
        s.batchSize = batchSize;
        s.next = 0;
        s.busy = int(s.threads.size());
        ++s.generation;
    }
    s.wake.notify_all();
    s.Work();
    std::unique_lock lock(s.mutex);
    s.done.wait(lock, [&] { return s.busy == 0; });
}

}  // namespace Trov::PedestrianSystem::Internal
