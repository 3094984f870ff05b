#include "scan/reconstruction/parallel.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace recon {

namespace {

// Threads kept from loop to loop for the process's life: starting threads
// for every loop costs, and a thread's own buffers (the pictures' working
// buffers are the thread's) would come back as fresh memory, which is slow
// to come by. One loop at a time uses it; a loop started while it is busy
// (another thread's, or one within a loop's body) starts threads of its own.
// It is never destroyed: its threads wait until the process ends, and no
// loop still running then can find it gone.
class WorkerPool
{
public:
    static WorkerPool &instance()
    {
        static WorkerPool *pool = new WorkerPool;
        return *pool;
    }

    // Runs `work` on the calling thread and on up to `helpers` of the
    // pool's; `work` takes its share of the loop until none is left, so
    // helpers that have not started once the caller's share is done are not
    // waited for. False (nothing run) when the pool is busy or cannot grow.
    bool run(int helpers, const std::function<void()> &work)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_busy)
            return false;
        try {
            for (; m_threads < helpers; ++m_threads)
                std::thread([this]() { serve(); }).detach();
        } catch (const std::system_error &) {
            return false;
        }
        m_busy = true;
        m_work = &work;
        m_wanted = helpers;
        ++m_round;
        lock.unlock();
        m_wake.notify_all();
        work();
        lock.lock();
        m_wanted = 0;
        m_idle.wait(lock, [this]() { return m_running == 0; });
        m_work = nullptr;
        m_busy = false;
        return true;
    }

private:
    WorkerPool() = default;

    void serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        std::uint64_t served = 0;
        for (;;) {
            m_wake.wait(lock, [&]() { return m_round != served && m_wanted > 0; });
            served = m_round;
            --m_wanted;
            ++m_running;
            const std::function<void()> *work = m_work;
            lock.unlock();
            (*work)();
            lock.lock();
            if (--m_running == 0)
                m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    int m_threads = 0;
    const std::function<void()> *m_work = nullptr;
    std::uint64_t m_round = 0; // the loops handed out so far
    int m_wanted = 0;          // pool threads the current loop may still take
    int m_running = 0;         // pool threads working on it
    bool m_busy = false;
};

} // namespace

int workerThreads(int cap)
{
    // OpenCV counts the processors of this process's affinity mask, so a run
    // under taskset gets the cores it was given.
    const int available = std::max(1, cv::getNumberOfCPUs());
    return cap > 0 ? std::min(cap, available) : available;
}

void parallelFor(int count, int threads, const std::function<void(int)> &body)
{
    if (count <= 0)
        return;
    threads = std::max(1, std::min(threads, count));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    const std::function<void()> worker = [&]() {
        for (;;) {
            const int i = next.fetch_add(1);
            if (i >= count || failed.load())
                return;
            try {
                body(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (!error)
                    error = std::current_exception();
                failed = true;
                return;
            }
        }
    };
    if (threads == 1) {
        worker();
    } else if (!WorkerPool::instance().run(threads - 1, worker)) {
        std::vector<std::thread> own;
        own.reserve(size_t(threads - 1));
        for (int t = 1; t < threads; ++t)
            own.emplace_back(worker);
        worker();
        for (std::thread &t : own)
            t.join();
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace recon
