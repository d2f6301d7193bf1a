#pragma once

#include <QSize>
#include <QString>
#include <functional>

class FileDialog;
class QComboBox;
class QLabel;
class QMdiArea;
class QWidget;
class TForm3;

// What the image commands work with besides the image windows and the
// image list: the main window with its client area, picture dialog and
// window count, and the settings window with its image selector and zoom
// text.
struct ImageDesk
{
    QWidget *mainWindow = nullptr;
    QMdiArea *clientArea = nullptr;
    FileDialog *pictureDialog = nullptr;
    int *imageCount = nullptr;
    // The space the image windows may fill, asked for when a window is fitted.
    std::function<QSize()> availableSize;
    QWidget *settingsWindow = nullptr;
    QComboBox *selector = nullptr;
    QLabel *zoomText = nullptr;
};

// "Öffnen": a chosen bitmap in a new image window at the end of the list,
// which becomes current; the first one shows the settings window.
void OpenImage(const ImageDesk &desk);

// "Ersetzen": a chosen bitmap into the current image window.
void ReplaceImage(const ImageDesk &desk);

// "Schließen": the current image window out of the list and closed; the
// window active before it becomes current.
void CloseImage(const ImageDesk &desk);

// An image window taking the focus: it becomes current, and the selector
// and the zoom text show it.
void ActivateImage(TForm3 *window, QComboBox *selector, QLabel *zoomText);

// The user's pick in the selector: the window of that index becomes
// current and comes to the front; nothing when no window has the index.
void SelectImage(int index, QMdiArea *clientArea);

// A window caption from a file name: its first "." and the three
// characters after it blanked ("bild.bmp" gives "bild    ").
QString MakeCaption(const QString &fileName);
