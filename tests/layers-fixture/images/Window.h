/*
 * Holds a Size by value, hence the full include.
 */
#pragma once

#include "model/Size.h"

class Window
{
public:
    Window();
    void activate();

private:
    Size m_size;
};
