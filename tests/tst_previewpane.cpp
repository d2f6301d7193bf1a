/*
 * Feeds the preview pane a bitmap, a missing file, a folder and a text file, and checks that its
 * size text, preview text and full-size button agree on whether a picture is shown. The second
 * test opens the full-size window, reads its title and picture size while it is up, and closes it
 * with Escape.
 */
#include "platform/PicturePreviewPane.h"
#include "support/AppFixture.h"
#include "support/ModalAnswer.h"

#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

class TestPreviewPane : public QObject
{
    Q_OBJECT

private slots:
    void sizeAndPreview_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<bool>("empty");
        QTest::newRow("bitmap") << "examples/motor.bmp" << " (160x120)" << false;
        QTest::newRow("missing") << "examples/fehlt.bmp" << "Bild:" << true;
        QTest::newRow("folder") << "examples" << "Bild:" << true;
        QTest::newRow("not a picture") << "CMakeLists.txt" << "Bild:" << true;
    }
    void sizeAndPreview()
    {
        QFETCH(QString, file);
        QFETCH(QString, sizeText);
        QFETCH(bool, empty);
        PicturePreviewPane pane;
        // The defaults are checked before any file is shown, so the "Bild:" expected for an
        // unreadable file is known to equal the starting text.
        QCOMPARE(pane.sizeText(), QStringLiteral("Bild:"));
        QCOMPARE(pane.previewText(), QStringLiteral("(Leer)"));
        pane.showFile(AppFixture::sourcePath(file));
        QCOMPARE(pane.sizeText(), sizeText);
        QCOMPARE(pane.previewText().isEmpty(), !empty);
        QCOMPARE(pane.fullSizeButton()->isEnabled(), !empty);
        QCOMPARE(pane.fullSizeButton()->toolTip(), QStringLiteral("Vorschau"));
    }

    void fullSizeWindowClosesOnEscape()
    {
        PicturePreviewPane pane;
        pane.showFile(AppFixture::sourcePath(QStringLiteral("examples/hand.bmp")));
        QString title;
        QSize pictureSize;
        // Must exist before showFullSize is called, because it acts while the window is open.
        // Title and size are copied into locals for the checks made afterwards.
        const ModalAnswer escape([&](QWidget *modal) {
            auto *window = qobject_cast<QDialog *>(modal);
            QVERIFY(window);
            title = window->windowTitle();
            if (auto *label = window->findChild<QLabel *>())
                pictureSize = label->pixmap().size();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        pane.showFullSize();
        QVERIFY(escape.answered());
        QVERIFY(!escape.leftOpen());
        QCOMPARE(title, QStringLiteral("Vorschau"));
        QCOMPARE(pictureSize, QSize(96, 128));
    }
};

QTEST_MAIN(TestPreviewPane)
#include "tst_previewpane.moc"
