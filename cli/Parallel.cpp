/*
 * Spreads numbered work over threads that each fetch the next index until none is left.
 * RunInParallel hands indexes out through an atomic counter, with the caller working too;
 * RunInParallelInOrder keeps its counters under one mutex, so that workers can wait for room in
 * the window and the caller for the next item. Both join their threads before returning, since the
 * workers refer to local variables.
 */
#include "cli/Parallel.h"

#include "cli/ProgressBar.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Starts up to `wanted` threads running `worker`; fewer when the system
// gives no more.
std::vector<std::thread> StartThreads(qsizetype wanted, const std::function<void()> &worker)
{
    std::vector<std::thread> threads;
    try {
        for (qsizetype t = 0; t < wanted; ++t)
            threads.emplace_back(worker);
    } catch (const std::system_error &) {
        // Those that started share the work.
    }
    return threads;
}

} // namespace

void RunInParallel(qsizetype count, int jobs, const std::function<void(qsizetype)> &work)
{
    ProgressBar progress(static_cast<int>(count));
    std::atomic<qsizetype> next{0};
    const auto worker = [&] {
        for (qsizetype i = next++; i < count; i = next++) {
            work(i);
            progress.advance();
        }
    };
    // The caller is one of the jobs: 4 jobs and 10 items start 3 threads. With no items the number
    // is -1 and none starts.
    std::vector<std::thread> threads = StartThreads(std::min<qsizetype>(jobs, count) - 1, worker);
    worker();
    for (std::thread &thread : threads)
        thread.join();
}

void RunInParallelInOrder(qsizetype count, int jobs, qsizetype window, const std::function<void(qsizetype)> &prepare,
                          const std::function<void(qsizetype)> &deliver)
{
    ProgressBar progress(static_cast<int>(count));
    std::mutex mutex;
    std::condition_variable changed;
    qsizetype next = 0;
    qsizetype delivered = 0;
    // Touched only under the mutex: vector<bool> packs its elements, so even different indexes may
    // share a byte.
    std::vector<bool> prepared(size_t(count), false);
    const auto worker = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // With a window of 4 and 2 delivered, indexes up to 5 may start. The window must be at
            // least 1, or no worker could begin.
            changed.wait(lock, [&] { return next >= count || next < delivered + window; });
            if (next >= count)
                return;
            const qsizetype i = next++;
            lock.unlock();
            prepare(i);
            lock.lock();
            prepared[size_t(i)] = true;
            changed.notify_all();
        }
    };
    // The calling thread delivers; it prepares as well only where no other
    // thread could be started.
    std::vector<std::thread> threads = StartThreads(std::min<qsizetype>(jobs, count), worker);
    for (qsizetype i = 0; i < count; ++i) {
        if (threads.empty()) {
            prepare(i);
        } else {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return bool(prepared[size_t(i)]); });
        }
        deliver(i);
        {
            // Counted only after deliver(i) has returned, so that item i + window cannot start
            // while item i is still in use.
            const std::lock_guard<std::mutex> lock(mutex);
            ++delivered;
        }
        changed.notify_all();
        progress.advance();
    }
    for (std::thread &thread : threads)
        thread.join();
}
