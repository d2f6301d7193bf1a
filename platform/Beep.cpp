/*
 * Sounds the application beep and counts the calls since program start.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace {
int g_beeps = 0;
}

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int BeepCount()
{
    return g_beeps;
}
