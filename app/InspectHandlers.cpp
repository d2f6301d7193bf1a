// The handlers of the zoom buttons; inspect/ holds their steps.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "inspect/Zoom.h"

void TForm2::ZoomplusClick()
{
    // The size is asked for at each click, as the window may have been resized since the last.
    ZoomIn(ZoomView{Zoomtext, Form1->AvailableSize()});
}

void TForm2::ZoomminClick()
{
    ZoomOut(ZoomView{Zoomtext, Form1->AvailableSize()});
}
