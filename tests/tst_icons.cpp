/*
 * Compares each quendral-*.png in resources/icons, pixel by pixel, with the 16-pixel image of the
 * window icon enlarged by repeating pixels. The data function lists the files, and the test takes
 * the size each one must have from its name.
 */
#include "support/AppFixture.h"

#include <QDir>
#include <QImageReader>
#include <QtTest>

namespace {

// The 16-pixel entry of the window icon, the drawing every size repeats.
QImage WindowIconDrawing()
{
    QImageReader reader(AppFixture::sourcePath(QStringLiteral("resources/quendral.ico")));
    do {
        const QImage image = reader.read();
        if (image.size() == QSize(16, 16))
            return image.convertToFormat(QImage::Format_ARGB32);
    } while (reader.jumpToNextImage());
    // A null image tells the caller that no 16-pixel entry was found.
    return {};
}

} // namespace

// The icons installed for the desktop are the window icon's drawing.
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void desktopIconsRepeatTheWindowIcon_data()
    {
        QTest::addColumn<QString>("path");
        const QDir icons(AppFixture::sourcePath(QStringLiteral("resources/icons")));
        const QStringList files = icons.entryList({QStringLiteral("quendral-*.png")}, QDir::Files, QDir::Name);
        // Naming the smallest and largest expected files keeps an empty or wrong folder from
        // passing with no rows.
        QVERIFY(files.contains(QStringLiteral("quendral-16.png")));
        QVERIFY(files.contains(QStringLiteral("quendral-256.png")));
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << icons.filePath(file);
    }
    void desktopIconsRepeatTheWindowIcon()
    {
        QFETCH(QString, path);
        const QImage drawing = WindowIconDrawing();
        QVERIFY(!drawing.isNull());
        const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!icon.isNull());
        // "quendral-256" gives 256.
        const int size = QFileInfo(path).baseName().section(u'-', 1).toInt();
        QCOMPARE(icon.size(), QSize(size, size));
        // Sizes are taken to be whole multiples of 16. For 256 the scale is 16, so icon pixel (37,
        // 5) must match drawing pixel (2, 0).
        const int scale = size / drawing.width();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb expected = drawing.pixel(x / scale, y / scale);
                const QRgb actual = icon.pixel(x, y);
                // A fully transparent pixel may carry any colour underneath, so only its alpha is
                // compared.
                if (qAlpha(expected) == 0)
                    QVERIFY2(qAlpha(actual) == 0, qPrintable(QStringLiteral("opaque at %1,%2").arg(x).arg(y)));
                else
                    QVERIFY2(actual == expected, qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
            }
        }
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
