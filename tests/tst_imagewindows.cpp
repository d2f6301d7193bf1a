/*
 * Drives the image windows through the commands of Form1 and Form2, with file dialogs and messages
 * answered by script, and compares the outcome with the globals FirstImage and CurrentImage, the
 * selector and the client area. Qt Test calls init and cleanup around every test row, so each row
 * starts with a new session and no images. Tests that change the list end in a shared invariant
 * check where the whole state matters. The caption and zoom text tables exercise plain functions
 * and need no window.
 */
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageCommands.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/FailureGuard.h"
#include "platform/PictureControl.h"
#include "support/AppFixture.h"
#include "support/ImageFiles.h"
#include "support/ImageWindows.h"
#include "support/Scripted.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// Follows Next from FirstImage.
QList<TForm3 *> ListOrder()
{
    QList<TForm3 *> order;
    // The limit keeps a list that has become circular from hanging the test: it yields 1000
    // entries, which then fail the comparison with ImageCount.
    for (TForm3 *image = FirstImage; image && order.size() < 1000; image = image->Next)
        order.append(image);
    return order;
}

QStringList SelectorEntries()
{
    QStringList entries;
    for (int i = 0; i < Form2->Bilder->count(); ++i)
        entries.append(Form2->Bilder->itemText(i));
    return entries;
}

} // namespace

// Holds what the tests share: a folder for generated files, which outlives the single test, and
// the session, which does not.
class TestImageWindows : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and rows, and removed with the test object. Files written here stay for
    // later rows, so a test that needs a missing file must use a name that no other test writes.
    QTemporaryDir m_dir;
    // Optional so that cleanup can destroy the session and init can build another within the same
    // test object.
    std::optional<AppFixture::Session> m_session;
    // Both pointers lead into m_session and are not owned. They are valid only from init until
    // cleanup resets the session.
    ScriptedFileDialogs *m_dialogs = nullptr;
    ScriptedMessages *m_messages = nullptr;

    QString example(const QString &name) { return AppFixture::sourcePath(QStringLiteral("examples/") + name); }

    // An empty path plays the user cancelling the dialog.
    void open(const QString &path) { ImageWindows::open(*m_dialogs, path); }

    // The invariants the image list keeps after every command.
    void verifyInvariants()
    {
        // A failed QCOMPARE returns from this helper only: the test is marked as failed, but its
        // remaining lines still run. The counts are compared first, so the loop below is entered
        // only when list and selector have the same length.
        const QList<TForm3 *> order = ListOrder();
        QCOMPARE(order.size(), Form1->ImageCount);
        QCOMPARE(Form2->Bilder->count(), Form1->ImageCount);
        QCOMPARE(Form1->ClientArea()->subWindowList().size(), Form1->ImageCount);
        for (int i = 0; i < order.size(); ++i) {
            // Tag is the zero-based place in the list and also the index in the selector, so
            // closing a window has to renumber those behind it.
            QCOMPARE(order[i]->Tag, i);
            QCOMPARE(Form2->Bilder->itemText(i), order[i]->Caption());
        }
        // CurrentImage is null exactly when the list is empty. Otherwise it must be a window still
        // in the list, not one already closed.
        if (order.isEmpty())
            QVERIFY(!CurrentImage);
        else
            QVERIFY(order.contains(CurrentImage));
    }

private slots:
    void init()
    {
        m_session.emplace();
        m_dialogs = &m_session->dialogs;
        m_messages = &m_session->messages;
    }

    void cleanup()
    {
        // The session has to go first, or its own windows would still be there when leftover
        // top-level windows are counted.
        m_session.reset();
        QCOMPARE(AppFixture::strayTopLevels(), 0);
    }

    // Up to four characters, counted from the first dot, become spaces, and the length stays the
    // same. In "a.b.bmp" the part ".b.b" is blanked and "mp" remains, while "bild.b" has only two
    // characters to blank.
    void makeCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("bmp") << "bild.bmp" << "bild    ";
        QTest::newRow("two dots") << "a.b.bmp" << "a    mp";
        QTest::newRow("no dot") << "bild" << "bild";
        QTest::newRow("short extension") << "bild.b" << "bild  ";
        QTest::newRow("dot at end") << "bild." << "bild ";
        QTest::newRow("leading dot") << ".bmp" << "    ";
    }
    void makeCaption()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(MakeCaption(name), caption);
    }

    void openShowsWindowAndSettings()
    {
        // Checked before opening, so that the visible settings window further down is proven to
        // come from the open command.
        QVERIFY(!Form2->isVisible());
        open(example(QStringLiteral("motor.bmp")));
        QVERIFY(m_messages->shown.isEmpty());
        QCOMPARE(Form1->ImageCount, 1);
        QVERIFY(FirstImage);
        QCOMPARE(CurrentImage, FirstImage);
        // The four trailing spaces are part of the caption: they replace ".bmp".
        QCOMPARE(FirstImage->Caption(), QStringLiteral("motor    "));
        QCOMPARE(FirstImage->Zoom, 100.0);
        QCOMPARE(FirstImage->BitmapWidth, 160);
        QCOMPARE(FirstImage->BitmapHeight, 120);
        QVERIFY(FirstImage->isSizeable());
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->Bilder->currentIndex(), 0);
        QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("100 %"));
        // The client area holds exactly the picture.
        QCOMPARE(FirstImage->scrollBox()->viewport()->size(), QSize(160, 120));
        QVERIFY(!FirstImage->AutoScroll());
        verifyInvariants();
    }

    void pictureDialogSettings()
    {
        open(example(QStringLiteral("motor.bmp")));
        open(QString());
        QCOMPARE(m_dialogs->requests.size(), 2);
        QCOMPARE(m_dialogs->requests[0].title, QStringLiteral("Open"));
        QCOMPARE(m_dialogs->requests[0].filter, QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
        QVERIFY(m_dialogs->requests[0].fileName.isEmpty());
        // The last confirmed name is offered again; a cancel creates nothing.
        QCOMPARE(m_dialogs->requests[1].fileName, example(QStringLiteral("motor.bmp")));
        QCOMPARE(Form1->ImageCount, 1);
    }

    void listAfterOpenAndClose()
    {
        open(example(QStringLiteral("motor.bmp")));
        open(example(QStringLiteral("hand.bmp")));
        open(example(QStringLiteral("ramp.bmp")));
        verifyInvariants();
        // Taken before anything is closed, to tell the windows apart by pointer. After a close,
        // only the entries of windows still open may be used.
        const QList<TForm3 *> windows = ListOrder();
        QCOMPARE(CurrentImage, windows[2]);
        QCOMPARE(Form2->Bilder->currentIndex(), 2);

        // Close the middle one: A stays 0, C becomes 1.
        Form2->Bilder->setCurrentIndex(1);
        // Changing the index from code does not count as a choice by the user, for which alone
        // QComboBox emits activated, so the handler is called directly.
        Form2->BilderChange();
        QCOMPARE(CurrentImage, windows[1]);
        RunGuarded([] { Form1->Lschen2Click(); });
        verifyInvariants();
        QCOMPARE(ListOrder(), (QList<TForm3 *>{windows[0], windows[2]}));
        QCOMPARE(SelectorEntries(), (QStringList{QStringLiteral("motor    "), QStringLiteral("ramp    ")}));
        QCOMPARE(windows[2]->Tag, 1);

        RunGuarded([] { Form1->Lschen2Click(); });
        RunGuarded([] { Form1->Lschen2Click(); });
        verifyInvariants();
        QVERIFY(!FirstImage);
        QVERIFY(!CurrentImage);
        QCOMPARE(Form1->ImageCount, 0);

        // With no image left, both commands only warn. Their texts differ: the one for replacing
        // has no exclamation mark.
        RunGuarded([] { Form1->Lschen2Click(); });
        RunGuarded([] { Form1->Ersetzen1Click(); });
        QCOMPARE(m_messages->texts(),
                 (QStringList{QStringLiteral("Noch kein Bild geöffnet!"), QStringLiteral("Noch kein Bild geöffnet")}));
        QCOMPARE(m_messages->shown[0].caption, QStringLiteral("Warnung"));
    }

    void closeActivatesMostRecentlyActive()
    {
        open(example(QStringLiteral("motor.bmp")));
        open(example(QStringLiteral("hand.bmp")));
        open(example(QStringLiteral("ramp.bmp")));
        // After opening, the latest active window before C is B, which is also its neighbour in
        // the list. Visiting A and then C makes the activity order C, A, B, so choosing by
        // neighbour and choosing by activity give different results.
        const QList<TForm3 *> windows = ListOrder();
        // Activate A, then C: closing C must bring back A, not B.
        Form2->Bilder->setCurrentIndex(0);
        Form2->BilderChange();
        Form2->Bilder->setCurrentIndex(2);
        Form2->BilderChange();
        QCOMPARE(CurrentImage, windows[2]);
        RunGuarded([] { Form1->Lschen2Click(); });
        QCOMPARE(CurrentImage, windows[0]);
        QCOMPARE(Form2->Bilder->currentIndex(), 0);
        verifyInvariants();
    }

    void bilderChangeByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("current");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 2 << 2;
        // The selector has three entries, and QComboBox turns an index beyond them into -1. This
        // row and the next therefore both reach BilderChange with nothing selected, and window 1
        // must stay current.
        QTest::newRow("no window") << 7 << 1;
        QTest::newRow("nothing selected") << -1 << 1;
    }
    void bilderChangeByIndex()
    {
        QFETCH(int, index);
        QFETCH(int, current);
        open(example(QStringLiteral("motor.bmp")));
        open(example(QStringLiteral("hand.bmp")));
        open(example(QStringLiteral("ramp.bmp")));
        const QList<TForm3 *> windows = ListOrder();
        // Starts from the middle window, so that "unchanged" (1) cannot be mistaken for the first
        // (0) or the last (2).
        Form2->Bilder->setCurrentIndex(1);
        Form2->BilderChange();
        Form2->Bilder->setCurrentIndex(index);
        Form2->BilderChange();
        QCOMPARE(CurrentImage, windows[current]);
    }

    void selectorKeysRunBilderChange()
    {
        open(example(QStringLiteral("motor.bmp")));
        open(example(QStringLiteral("hand.bmp")));
        const QList<TForm3 *> windows = ListOrder();
        Form2->activateWindow();
        Form2->Bilder->setFocus();
        // BilderChange is not called here: the key press alone must lead to it. Opening left index
        // 1 current, so Up goes to 0.
        QTest::keyClick(Form2->Bilder, Qt::Key_Up);
        QCOMPARE(CurrentImage, windows[0]);
        QCOMPARE(Form2->Bilder->currentIndex(), 0);
    }

    void failedOpenChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown extension") << "bild.jpg" << "Unbekannte Bilddateierweiterung (.jpg)";
        // The message contains the full path, and the temporary folder is known only at run time,
        // so %1 is filled in by the test.
        QTest::newRow("missing") << "fehlt.bmp" << "Datei %1/fehlt.bmp kann nicht geöffnet werden.";
        QTest::newRow("not a bitmap") << "kaputt.bmp" << "Bitmap ist ungültig.";
    }
    void failedOpenChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFile bad(m_dir.filePath(QStringLiteral("kaputt.bmp")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // A bitmap file begins with "BM", so this content is refused although the extension is
        // accepted.
        bad.write("XX not a bitmap at all");
        bad.close();

        open(example(QStringLiteral("motor.bmp")));
        TForm3 *first = CurrentImage;
        // Opening the first image showed the settings window, and a successful open shows it
        // again. Hiding it here reveals a failed open that gets that far.
        Form1->Einstellungen1Click(); // hide the settings window
        QVERIFY(!Form2->isVisible());
        open(m_dir.filePath(name));
        // Comparing the whole list also proves that exactly one message appeared.
        QCOMPARE(m_messages->texts(), QStringList{QString(message).replace(QStringLiteral("%1"), m_dir.path())});
        QCOMPARE(m_messages->shown[0].caption, QStringLiteral("Quendral"));
        QCOMPARE(Form1->ImageCount, 1);
        QCOMPARE(CurrentImage, first);
        QVERIFY(!Form2->isVisible());
        verifyInvariants();
    }

    void failedReplaceChangesNothing()
    {
        open(example(QStringLiteral("motor.bmp")));
        TForm3 *window = CurrentImage;
        const QSize size = window->size();
        // Must be queued before the command runs, because the command asks for the file while it
        // is running.
        m_dialogs->answers.enqueue(m_dir.filePath(QStringLiteral("fehlt.bmp")));
        RunGuarded([] { Form1->Ersetzen1Click(); });
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(window->Caption(), QStringLiteral("motor    "));
        QCOMPARE(window->Image1->picture().width(), 160);
        QCOMPARE(window->size(), size);
        verifyInvariants();
    }

    void replaceKeepsPlaceAndShowsItsZoom()
    {
        open(example(QStringLiteral("motor.bmp")));
        open(example(QStringLiteral("hand.bmp")));
        TForm3 *window = CurrentImage;
        // Zoom and its text are set by hand to something other than 100, so the checks below can
        // tell a real reset from a value that was never touched.
        window->Zoom = 25;
        Form2->Zoomtext->setText(ZoomText(25));
        m_dialogs->answers.enqueue(example(QStringLiteral("ramp.bmp")));
        RunGuarded([] { Form1->Ersetzen1Click(); });
        QVERIFY(m_messages->shown.isEmpty());
        QCOMPARE(window->Caption(), QStringLiteral("ramp    "));
        QCOMPARE(window->Tag, 1);
        QCOMPARE(window->Zoom, 100.0);
        QCOMPARE(window->BitmapWidth, 256);
        QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("100 %"));
        QCOMPARE(SelectorEntries(), (QStringList{QStringLiteral("motor    "), QStringLiteral("ramp    ")}));
        verifyInvariants();
    }

    // A picture that does not fit gets the available size and scroll bars,
    // also when it replaces one that fitted.
    void windowFit_data()
    {
        // One side is far larger than the available area and the other small, so each row tests
        // one direction of overflow.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("byReplace");
        QTest::newRow("too tall") << QSize(60, 3000) << false;
        QTest::newRow("too wide") << QSize(3000, 40) << false;
        QTest::newRow("too tall, replacing a small one") << QSize(60, 3000) << true;
    }
    void windowFit()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, byReplace);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path = m_dir.filePath(QStringLiteral("gross.bmp"));
        QVERIFY(WriteBmp(path, image));

        if (byReplace) {
            open(example(QStringLiteral("hand.bmp")));
            m_dialogs->answers.enqueue(path);
            RunGuarded([] { Form1->Ersetzen1Click(); });
        } else {
            open(path);
        }
        QVERIFY(m_messages->shown.isEmpty());
        TForm3 *window = CurrentImage;
        const QSize available = Form1->AvailableSize();
        // A side that fits gets the picture plus the window frame, and one that does not gets the
        // available length with no frame added. If 800 x 600 were available and the frame took 10
        // x 30, a 60 x 3000 picture would give 70 x 600. A side exactly as long as the available
        // one counts as not fitting.
        const QSize expected(picture.width() < available.width() ? picture.width() + window->frameExtent().width()
                                                                  : available.width(),
                             picture.height() < available.height() ? picture.height() + window->frameExtent().height()
                                                                   : available.height());
        QCOMPARE(window->size(), expected);
        QVERIFY(window->AutoScroll());
        QCOMPARE(window->scrollBox()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // The zoom is rounded to a whole number, with halves going to the even neighbour: 12.5 gives
    // 12, 50.5 gives 50 and 51.5 gives 52. Rounding halves up would give 13 and 51, and cutting
    // off the fraction would turn 51.5 into 51 and 1.5625 into 1.
    void zoomText_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("text");
        QTest::newRow("100") << 100.0 << "100 %";
        QTest::newRow("12.5") << 12.5 << "12 %";
        QTest::newRow("6.25") << 6.25 << "6 %";
        QTest::newRow("3.125") << 3.125 << "3 %";
        QTest::newRow("1.5625") << 1.5625 << "2 %";
        QTest::newRow("0") << 0.0 << "0 %";
        QTest::newRow("50.5") << 50.5 << "50 %";
        QTest::newRow("51.5") << 51.5 << "52 %";
    }
    void zoomText()
    {
        QFETCH(double, zoom);
        QFETCH(QString, text);
        QCOMPARE(ZoomText(zoom), text);
    }
};

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestImageWindows)
#include "tst_imagewindows.moc"
