#pragma once

#include <QtGlobal>
#include <functional>

// Runs work(i) for every i from 0 to count - 1 on up to `jobs` threads
// (fewer when the system gives no more), the calling thread among them,
// with a progress bar on a terminal. `work` must not throw.
void RunInParallel(qsizetype count, int jobs, const std::function<void(qsizetype)> &work);

// Runs prepare(i) for every i on up to `jobs` threads and deliver(i) on the
// calling thread in the order of i, each as soon as prepare(i) is done.
// prepare(i) starts only after deliver(i - window) has finished, so no more
// than `window` prepared items wait at any time. A progress bar on a
// terminal counts the delivered ones. Neither function may throw.
void RunInParallelInOrder(qsizetype count, int jobs, qsizetype window, const std::function<void(qsizetype)> &prepare,
                          const std::function<void(qsizetype)> &deliver);
