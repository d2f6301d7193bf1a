/*
 * Cuts a range in two: a count of 7 splits at 3, so part 1 runs 0 to 2 and part 0 runs 3 to 6.
 */
#include "analysis/TwoHalves.h"

#include <system_error>
#include <thread>

void InTwoHalves(int count, bool worth, const std::function<void(int part, int from, int to)> &work)
{
    int split = worth ? count / 2 : 0;
    std::thread second;
    if (split > 0) {
        try {
            second = std::thread(work, 1, 0, split);
        } catch (const std::system_error &) {
            // No thread was started, so part 0 takes the whole range.
            split = 0;
        }
    }
    work(0, split, count);
    if (second.joinable())
        second.join();
}
