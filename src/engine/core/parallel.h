// Runs independent pieces of work on all cores: a pool of worker threads started on first use,
// the calling thread working beside them.
//
//   std::vector<Mesh> chunks(n);
//   engine::ParallelFor(n, [&](size_t i) { chunks[i] = BuildChunk(i); });
//
// `body` must be safe to call for different indices at once; each index runs exactly once and
// ParallelFor returns when all have finished. A ParallelFor inside a body runs on its caller's
// thread alone, so work may nest without waiting on itself. An exception thrown by a body ends
// the program (like one thrown from a thread).
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

void ParallelFor(size_t count, const std::function<void(size_t index)>& body);

// Threads that run a ParallelFor, the caller included (1 on a single core).
unsigned ParallelWorkers();

}  // namespace engine
