// Zooming the current image window.
#include "app/TForm2.h"

void TForm2::ZoomplusClick()
{
}

void TForm2::ZoomminClick()
{
}
