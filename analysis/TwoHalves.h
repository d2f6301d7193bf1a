#pragma once

#include <functional>

// Runs work(part, from, to) on the two halves of [0, count) at once, part 1
// on a second thread, part 0 on this one; all on this thread when `worth`
// is false or the system gives no further thread. Passes over a large
// matrix wait on memory more than they compute, and two threads wait
// together.
void InTwoHalves(int count, bool worth, const std::function<void(int part, int from, int to)> &work);
