// "Öffnen", "Ersetzen" and "Schließen": the commands that create, refill
// and destroy image windows.
#include "images/ImageCommands.h"

#include "model/BitmapLoader.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "images/WindowFit.h"
#include "platform/FileDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureControl.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>

namespace {

// The caption for a chosen file: its name after the last "/". On this
// system ":" and "\" are ordinary characters of a file name.
QString CaptionFromFile(const QString &path)
{
    return MakeCaption(path.mid(path.lastIndexOf(u'/') + 1));
}

// Steps shared by open and replace once the picture is in memory.
void ShowLoadedPicture(TForm3 *window, Picture picture, const QString &path)
{
    const QSize size(picture.width(), picture.height());
    window->Image1->setPicture(std::move(picture));
    window->setCaption(CaptionFromFile(path));
    // Assistive technology has no other way to tell one picture from another.
    window->Image1->setAccessibleName(QStringLiteral("%1 (%2x%3)")
                                          .arg(window->Caption().trimmed())
                                          .arg(size.width())
                                          .arg(size.height()));
}

} // namespace

QString MakeCaption(const QString &fileName)
{
    QString caption = fileName;
    const int dot = caption.indexOf(u'.');
    if (dot < 0)
        return caption;
    for (int i = dot; i < caption.size() && i < dot + 4; ++i)
        caption[i] = u' ';
    return caption;
}

void OpenImage(const ImageDesk &desk)
{
    if (!desk.pictureDialog->Execute(desk.mainWindow) || desk.pictureDialog->FileName.isEmpty())
        return;
    const QString path = desk.pictureDialog->FileName;
    // Load first: a file that cannot be read leaves no window behind.
    Picture picture = LoadPicture(path);

    auto *window = new TForm3;
    int &imageCount = *desk.imageCount;
    if (!FirstImage) {
        FirstImage = window;
        CurrentImage = window;
        imageCount = 1;
    } else {
        LastImage()->Next = window;
        imageCount += 1;
        CurrentImage = LastImage();
    }
    desk.clientArea->addSubWindow(window);
    window->show();
    if (FirstImage == window) {
        desk.settingsWindow->show();
        desk.settingsWindow->raise();
    }

    ShowLoadedPicture(window, std::move(picture), path);
    desk.selector->insertItem(imageCount - 1, window->Caption());
    window->Tag = imageCount - 1;
    window->Zoom = 100;
    window->BitmapHeight = window->Image1->height();
    window->BitmapWidth = window->Image1->width();
    window->makeSizeable();
    // The window becomes the active image window again with its final index
    // and zoom, so the selector and the zoom text show it.
    desk.clientArea->setActiveSubWindow(nullptr);
    desk.clientArea->setActiveSubWindow(window);
    ActivateImage(window, desk.selector, desk.zoomText);
    FitImageWindow(window, desk.availableSize(), TooWide::AvailableWidth, FitScrolling::Adjust);
}

void ReplaceImage(const ImageDesk &desk)
{
    if (!CurrentImage) {
        MessageDlg(QStringLiteral("Noch kein Bild geöffnet"), MsgKind::Warning, MsgButtons::Ok);
        return;
    }
    if (!desk.pictureDialog->Execute(desk.mainWindow) || desk.pictureDialog->FileName.isEmpty())
        return;
    const QString path = desk.pictureDialog->FileName;
    Picture picture = LoadPicture(path);

    TForm3 *window = CurrentImage;
    ShowLoadedPicture(window, std::move(picture), path);
    desk.selector->setItemText(window->Tag, window->Caption());
    window->Zoom = 100;
    // The window stays active, so no activation shows its new zoom; the
    // command shows it itself.
    desk.zoomText->setText(ZoomText(window->Zoom));
    window->BitmapHeight = window->Image1->height();
    window->BitmapWidth = window->Image1->width();
    window->makeSizeable();
    FitImageWindow(window, desk.availableSize(), TooWide::AvailableWidth, FitScrolling::Adjust);
}

void CloseImage(const ImageDesk &desk)
{
    if (!CurrentImage) {
        MessageDlg(QStringLiteral("Noch kein Bild geöffnet!"), MsgKind::Warning, MsgButtons::Ok);
        return;
    }
    TForm3 *closing = CurrentImage;
    if (closing == FirstImage)
        FirstImage = closing->Next;
    else
        ImageBefore()->Next = closing->Next;
    if (*desk.imageCount > 0)
        *desk.imageCount -= 1;
    RenumberImages();
    desk.selector->removeItem(closing->Tag);

    CurrentImage = nullptr;
    desk.clientArea->removeSubWindow(closing);
    delete closing;
    // The main window activates the most recently active of the windows
    // left, which becomes current.
    if (FirstImage) {
        const QList<QMdiSubWindow *> history = desk.clientArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!history.isEmpty()) {
            QMdiSubWindow *next = history.last();
            desk.clientArea->setActiveSubWindow(next);
            if (CurrentImage != next)
                ActivateImage(static_cast<TForm3 *>(next), desk.selector, desk.zoomText);
        }
    }
}
