#pragma once

#include <QSize>

class TForm3;

// Fits an image window around its picture within `available`, the main
// window's available area. A side that fits gets a window whose client area holds
// exactly the picture; a side that does not gets the available size (the
// zoom keeps room for the settings window beside a too wide picture).
enum class TooWide { AvailableWidth, KeepSettingsRoom };
enum class FitScrolling { Adjust, Keep };

void FitImageWindow(TForm3 *window, QSize available, TooWide tooWide, FitScrolling scrolling);

// Room the zoom leaves for the settings window beside a picture that is
// at least as wide as the available area.
constexpr int kSettingsRoom = 130;
