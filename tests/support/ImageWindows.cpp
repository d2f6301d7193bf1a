#include "support/ImageWindows.h"

#include "app/TForm1.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/FailureGuard.h"
#include "platform/PictureControl.h"
#include "support/Scripted.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace ImageWindows {

namespace {

QPoint InMainWindow(TForm3 *window, QPoint onPicture)
{
    return window->Image1->mapTo(Form1, onPicture);
}

} // namespace

TForm3 *open(ScriptedFileDialogs &dialogs, const QString &path)
{
    dialogs.answers.enqueue(path);
    // The user works between events: the main window has its final layout
    // before the command runs, and the activations the command caused have
    // arrived before the user can press anywhere.
    QApplication::processEvents();
    RunGuarded([] { Form1->ffnen1Click(); });
    QApplication::processEvents();
    return CurrentImage;
}

void press(TForm3 *window, Qt::MouseButton button, QPoint onPicture)
{
    QTest::mousePress(Form1->windowHandle(), button, Qt::NoModifier, InMainWindow(window, onPicture));
}

void move(TForm3 *window, QPoint onPicture)
{
    QTest::mouseMove(Form1->windowHandle(), InMainWindow(window, onPicture));
}

void release(TForm3 *window, Qt::MouseButton button, QPoint onPicture)
{
    QTest::mouseRelease(Form1->windowHandle(), button, Qt::NoModifier, InMainWindow(window, onPicture));
}

} // namespace ImageWindows
