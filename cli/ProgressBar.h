#pragma once

#include <mutex>

// A progress bar on standard error, drawn only when standard error is a
// terminal and there is more than one item; safe to advance from threads.
class ProgressBar
{
public:
    explicit ProgressBar(int total);
    ~ProgressBar();
    void advance();

private:
    void draw();

    int m_total;
    int m_done = 0;
    bool m_shown;
    std::mutex m_mutex;
};
