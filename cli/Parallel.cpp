#include "cli/Parallel.h"

#include "cli/ProgressBar.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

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
    std::vector<std::thread> threads;
    try {
        for (qsizetype t = 1; t < std::min<qsizetype>(jobs, count); ++t)
            threads.emplace_back(worker);
    } catch (const std::system_error &) {
        // The system gives no more threads: those that started share the work.
    }
    worker();
    for (std::thread &thread : threads)
        thread.join();
}
