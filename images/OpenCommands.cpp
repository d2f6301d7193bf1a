// "Öffnen", "Ersetzen" and "Schließen": the commands that create, refill
// and destroy image windows.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "model/BitmapLoader.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "images/WindowFit.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureControl.h"

#include <QComboBox>
#include <QMdiArea>

namespace {

// The caption for a chosen file: its name after the last "/". On this
// system ":" and "\" are ordinary characters of a file name.
QString CaptionFromFile(const QString &path)
{
    return TForm1::MakeCaption(path.mid(path.lastIndexOf(u'/') + 1));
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

QString TForm1::MakeCaption(const QString &fileName)
{
    QString caption = fileName;
    const int dot = caption.indexOf(u'.');
    if (dot < 0)
        return caption;
    for (int i = dot; i < caption.size() && i < dot + 4; ++i)
        caption[i] = u' ';
    return caption;
}

void TForm1::ffnen1Click()
{
    if (!OpenPictureDialog1.Execute(this) || OpenPictureDialog1.FileName.isEmpty())
        return;
    const QString path = OpenPictureDialog1.FileName;
    // Load first: a file that cannot be read leaves no window behind.
    Picture picture = LoadPicture(path);

    auto *window = new TForm3;
    if (!FirstImage) {
        FirstImage = window;
        CurrentImage = window;
        ImageCount = 1;
    } else {
        LastImage()->Next = window;
        ImageCount += 1;
        CurrentImage = LastImage();
    }
    ClientArea()->addSubWindow(window);
    window->show();
    if (FirstImage == window) {
        Form2->show();
        Form2->raise();
    }

    ShowLoadedPicture(window, std::move(picture), path);
    Form2->Bilder->insertItem(ImageCount - 1, window->Caption());
    window->Tag = ImageCount - 1;
    window->Zoom = 100;
    window->BitmapHeight = window->Image1->height();
    window->BitmapWidth = window->Image1->width();
    window->makeSizeable();
    // The window becomes the active image window again with its final index
    // and zoom, so the selector and the zoom text show it.
    ClientArea()->setActiveSubWindow(nullptr);
    ClientArea()->setActiveSubWindow(window);
    window->FormActivate();
    FitImageWindow(window, AvailableSize(), TooWide::AvailableWidth, FitScrolling::Adjust);
}

void TForm1::Ersetzen1Click()
{
    if (!CurrentImage) {
        MessageDlg(QStringLiteral("Noch kein Bild geöffnet"), MsgKind::Warning, MsgButtons::Ok);
        return;
    }
    if (!OpenPictureDialog1.Execute(this) || OpenPictureDialog1.FileName.isEmpty())
        return;
    const QString path = OpenPictureDialog1.FileName;
    Picture picture = LoadPicture(path);

    TForm3 *window = CurrentImage;
    ShowLoadedPicture(window, std::move(picture), path);
    Form2->Bilder->setItemText(window->Tag, window->Caption());
    window->Zoom = 100;
    window->BitmapHeight = window->Image1->height();
    window->BitmapWidth = window->Image1->width();
    window->makeSizeable();
    FitImageWindow(window, AvailableSize(), TooWide::AvailableWidth, FitScrolling::Adjust);
}

void TForm1::Lschen2Click()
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
    if (ImageCount > 0)
        ImageCount -= 1;
    RenumberImages();
    Form2->Bilder->removeItem(closing->Tag);

    CurrentImage = nullptr;
    ClientArea()->removeSubWindow(closing);
    delete closing;
    // The main window activates the most recently active of the windows
    // left, whose FormActivate makes it current.
    if (FirstImage) {
        const QList<QMdiSubWindow *> history = ClientArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!history.isEmpty()) {
            QMdiSubWindow *next = history.last();
            ClientArea()->setActiveSubWindow(next);
            if (CurrentImage != next)
                static_cast<TForm3 *>(next)->FormActivate();
        }
    }
}
