#pragma once
// A small pool for the reconstruction's loops: the picture series, the
// carving slabs, the mesh vertices. Work is handed out one index at a time.
#include <functional>

namespace recon {

// Threads to use: the processors this process may run on, at most `cap`
// (cap <= 0: no cap).
int workerThreads(int cap);

// Runs body(i) for every i in [0, count) on up to `threads` threads and
// returns when all have finished. The first exception a body throws is
// rethrown here once the others have stopped taking work.
void parallelFor(int count, int threads, const std::function<void(int)> &body);

} // namespace recon
