#pragma once

#include <QtGlobal>
#include <functional>

// Runs work(i) for every i from 0 to count - 1 on up to `jobs` threads
// (fewer when the system gives no more), the calling thread among them,
// with a progress bar on a terminal. `work` must not throw.
void RunInParallel(qsizetype count, int jobs, const std::function<void(qsizetype)> &work);
