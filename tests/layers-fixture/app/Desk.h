/*
 * Offers a static count that callers reach without a Desk object.
 */
#pragma once

#include "images/Window.h"

struct Desk
{
    static int count();
};
