// The pixel probe of an image window.
#include "images/TForm3.h"

void TForm3::Pholen(int32_t, int32_t)
{
}

void TForm3::Image1MouseDown(Qt::MouseButton, int, int)
{
}

void TForm3::Image1MouseMove(int, int)
{
}

void TForm3::Image1MouseUp(Qt::MouseButton, int, int)
{
}

void TForm3::FormDeactivate()
{
    ProbeActive = false;
}
