/*
 * Supplies the fixed count and Window::activate, which discards it.
 */
#include "app/Desk.h"

int Desk::count()
{
    return 1;
}

void Window::activate()
{
    Desk::count();
}
