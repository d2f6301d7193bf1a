#pragma once

#include "support/XDesktop.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

// The exit code CTest counts as a skipped test (SKIP_RETURN_CODE).
constexpr int kE2eSkipped = 77;

// main() of an end-to-end test: without an X server there is nothing to
// drive, and the test reports itself skipped instead of failing.
#define E2E_MAIN(TestClass, ApplicationClass)                                        \
    int main(int argc, char **argv)                                                  \
    {                                                                                \
        if (!XDesktop::HaveDisplay()) {                                              \
            std::puts("SKIP: no X display; run under scripts/with-xserver");         \
            return kE2eSkipped;                                                      \
        }                                                                            \
        ApplicationClass app(argc, argv);                                            \
        TestClass test;                                                              \
        return QTest::qExec(&test, argc, argv);                                      \
    }
