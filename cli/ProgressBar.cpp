/*
 * Draws a text bar that rewrites its own line on standard error. advance() counts and draws under
 * a mutex, so threads neither lose a step nor mix their output.
 */
#include "cli/ProgressBar.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {
constexpr int kBarWidth = 30;
}

ProgressBar::ProgressBar(int total) : m_total(total), m_shown(total > 1 && isatty(STDERR_FILENO))
{
    if (m_shown)
        draw();
}

ProgressBar::~ProgressBar()
{
    if (m_shown) {
        // Clears the bar's line so the next output starts clean.
        std::fprintf(stderr, "\r%*s\r", kBarWidth + 20, "");
        std::fflush(stderr);
    }
}

void ProgressBar::advance()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    ++m_done;
    if (m_shown)
        draw();
}

void ProgressBar::draw()
{
    // Rounds down, so the bar fills up only with the last item: 3 of 7 gives 90 / 7 = 12 marks.
    const int filled = m_total > 0 ? m_done * kBarWidth / m_total : kBarWidth;
    const std::string bar = std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), '-');
    std::fprintf(stderr, "\r[%s] %d/%d", bar.c_str(), m_done, m_total);
    std::fflush(stderr);
}
