/*
 * Constructs a Window by calling up into Desk, ignoring the result.
 */
#include "images/Window.h"

#include "app/Desk.h"

Window::Window()
{
    Desk::count();
}
