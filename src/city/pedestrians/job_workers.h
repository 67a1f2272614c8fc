#pragma once
// A few worker threads that step a range of indices in batches while the calling thread helps, and return only
// when every batch is done. Made once and kept, so that a step costs no thread start.

#include <memory>

namespace Trov::PedestrianSystem::Internal {

class JobWorkers {
public:
    using BatchFunction = void (*)(const void* context, int begin, int end);

    /// `threads` helpers beside the caller; 0 runs everything on the caller.
    explicit JobWorkers(int threads);
    ~JobWorkers();
    JobWorkers(const JobWorkers&) = delete;
    JobWorkers& operator=(const JobWorkers&) = delete;

    /// Calls `function` over [0, count) in batches of `batchSize`, and waits for all of them.
    void Run(int count, int batchSize, BatchFunction function, const void* context);
    int threads() const;

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

}  // namespace Trov::PedestrianSystem::Internal
