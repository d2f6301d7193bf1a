// The program among the desktop's other parts, started as its own process:
// what assistive technology reads of it over a private accessibility bus,
// and how the window manager places and frames its settings window.
#include "support/AccessibilityBus.h"
#include "support/E2eMain.h"
#include "support/XDesktop.h"

#include <QImage>
#include <QProcess>
#include <QtTest>

namespace {

constexpr int kWindowTimeoutMs = 10000;
constexpr int kBusTimeoutMs = 20000;
// How long value changes are listened to after a probe.
constexpr int kListenMs = 5000;

const QString kSettingsTitle = QStringLiteral("Einstellungen");
const QString kPicture = QStringLiteral(QUENDRAL_SOURCE_DIR "/examples/motor.bmp");

// Border and title only, and moving as the one function the window offers.
const QString kTitleOnlyMotifHints = QStringLiteral("0x3, 0x4, 0xa, 0x0, 0x0");

// A read-out as assistive technology announces it.
using Announced = QPair<QString, QString>;

} // namespace

class Desktop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_bus.start());
        QProcessEnvironment environment = m_bus.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_program.setProcessEnvironment(environment);
        m_program.start(QStringLiteral(QUENDRAL_PROGRAM), QStringList());
        QVERIFY2(m_program.waitForStarted(kWindowTimeoutMs), qPrintable(m_program.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(windows(QStringLiteral("Quendral")).size(), 1, kWindowTimeoutMs);
        m_main = windows(QStringLiteral("Quendral")).first();
        QTRY_COMPARE_WITH_TIMEOUT(XDesktop::ActiveWindow(), m_main, kWindowTimeoutMs);

        // "Datei → Öffnen" by keyboard, the file typed into the dialog.
        QVERIFY(XDesktop::Keys({QStringLiteral("alt"), QStringLiteral("Down"), QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(windows(QStringLiteral("Open")).size(), 1, kWindowTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(XDesktop::ActiveWindow(), windows(QStringLiteral("Open")).first(), kWindowTimeoutMs);
        QVERIFY(XDesktop::Type(kPicture));
        QVERIFY(XDesktop::Keys({QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(windows(kSettingsTitle).size(), 1, kWindowTimeoutMs);
        m_settings = windows(kSettingsTitle).first();
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) {
            qInfo().noquote() << "---- the test failed; the program"
                              << (m_program.state() != QProcess::NotRunning ? "runs" : "has ended")
                              << "\nIts messages:" << QString::fromLocal8Bit(m_program.readAllStandardError())
                              << "\nScreenshot:"
                              << XDesktop::SaveScreenshot(QStringLiteral("e2e_desktop-%1").arg(QTest::currentTestFunction()));
        }
    }

    void cleanupTestCase()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(kWindowTimeoutMs);
        }
        m_bus.stop();
    }

    void settingsWindowFirstStandsAtTheScreensTopLeft()
    {
        QTRY_COMPARE_WITH_TIMEOUT(XDesktop::FrameGeometry(m_settings).topLeft(), QPoint(0, 0), kWindowTimeoutMs);
    }

    // The frame is asked for by the decoration and function hints; which
    // buttons a window manager then draws is its own choice (openbox keeps
    // minimise and close whatever the hints say), so the hints are read back
    // and the window manager's answer is checked where it follows them.
    void settingsWindowAsksForATitleBarWithoutButtons()
    {
        QCOMPARE(XDesktop::PropertyValue(m_settings, QStringLiteral("_MOTIF_WM_HINTS")), kTitleOnlyMotifHints);
        const QString allowed = XDesktop::PropertyValue(m_settings, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        QVERIFY2(allowed.contains(QStringLiteral("_NET_WM_ACTION_MOVE")), qPrintable(allowed));
        for (const char *action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"})
            QVERIFY2(!allowed.contains(QLatin1String(action)), qPrintable(allowed));
        // A title bar is still drawn: the frame is higher above the window
        // than it is wide at its side.
        const QStringList extents =
            XDesktop::PropertyValue(m_settings, QStringLiteral("_NET_FRAME_EXTENTS")).split(QStringLiteral(", "));
        QCOMPARE(extents.size(), 4);
        QVERIFY2(extents[2].toInt() > extents[0].toInt(), qPrintable(extents.join(u',')));
    }

    void readOutsAnnounceNameAndValueOfTheProbedPixel()
    {
        QVERIFY(moveSettingsWindow(QPoint(700, 200)));
        QRect picture;
        QVERIFY2(QTest::qWaitFor([&] { return (picture = extentsOf(QStringLiteral("motor (160x120)"))).isValid(); },
                                 kBusTimeoutMs),
                 "no picture named \"motor (160x120)\" on the accessibility bus");
        QCOMPARE(picture.size(), QSize(160, 120));

        const QPoint pixel(10, 20);
        QVERIFY(m_bus.listenToValueChanges(m_program.processId(), kListenMs));
        QVERIFY(XDesktop::ClickAt(picture.topLeft() + pixel));
        const QColor colour = QImage(kPicture).pixelColor(pixel);
        const QList<Announced> expected = {
            {QStringLiteral("X"), QString::number(pixel.x())},       {QStringLiteral("Y"), QString::number(pixel.y())},
            {QStringLiteral("rot"), QString::number(colour.red())},  {QStringLiteral("grün"), QString::number(colour.green())},
            {QStringLiteral("blau"), QString::number(colour.blue())},
        };
        // Each reading takes a while, so wait by the clock rather than with
        // QTRY, which counts its steps; the comparison reports the last one.
        QList<Announced> announced;
        static_cast<void>(QTest::qWaitFor([&] { return (announced = readOuts()) == expected; }, kBusTimeoutMs));
        QCOMPARE(announced, expected);

        // Each read-out announced its change as it happened: the last value
        // announced for each name is the one it shows.
        QList<Announced> heard;
        for (const Announced &change : m_bus.valueChanges()) {
            heard.removeIf([&change](const Announced &earlier) { return earlier.first == change.first; });
            heard.append(change);
        }
        for (const Announced &readOut : expected)
            QVERIFY2(heard.contains(readOut), qPrintable(QStringLiteral("%1 = %2 was not announced").arg(readOut.first, readOut.second)));
    }

    void settingsWindowKeepsItsPlaceWhenShownAgain()
    {
        const QPoint place(640, 240);
        QVERIFY(moveSettingsWindow(place));
        QVERIFY(toggleSettingsWindow());
        QTRY_VERIFY_WITH_TIMEOUT(windows(kSettingsTitle).isEmpty(), kWindowTimeoutMs);
        QVERIFY(toggleSettingsWindow());
        QTRY_COMPARE_WITH_TIMEOUT(windows(kSettingsTitle).size(), 1, kWindowTimeoutMs);
        m_settings = windows(kSettingsTitle).first();
        QTRY_COMPARE_WITH_TIMEOUT(XDesktop::FrameGeometry(m_settings).topLeft(), place, kWindowTimeoutMs);
        QCOMPARE(XDesktop::PropertyValue(m_settings, QStringLiteral("_MOTIF_WM_HINTS")), kTitleOnlyMotifHints);
    }

private:
    QList<quint64> windows(const QString &title) const
    {
        return XDesktop::VisibleWindows(m_program.processId(), title);
    }

    // Moves the settings window's frame as a user dragging it would, and
    // waits until the window manager has put it there.
    bool moveSettingsWindow(QPoint frameTopLeft)
    {
        bool ok = false;
        XDesktop::Run(QStringLiteral("xdotool"),
                      {QStringLiteral("windowmove"), QString::number(m_settings), QString::number(frameTopLeft.x()),
                       QString::number(frameTopLeft.y())},
                      &ok);
        return ok && QTest::qWaitFor([&] { return XDesktop::FrameGeometry(m_settings).topLeft() == frameTopLeft; },
                                     kWindowTimeoutMs);
    }

    // "Ansicht → Einstellungen" by keyboard from the main window.
    bool toggleSettingsWindow()
    {
        XDesktop::Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                                  QString::number(m_main)});
        return XDesktop::Keys({QStringLiteral("alt"), QStringLiteral("Down"), QStringLiteral("Right"),
                               QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
                               QStringLiteral("Return")});
    }

    QRect extentsOf(const QString &name) const
    {
        for (const AccessibilityBus::Object &object : m_bus.read(m_program.processId())) {
            if (object.name == name)
                return object.extents;
        }
        return {};
    }

    // The spin buttons of the program, in the order the bus lists them.
    QList<Announced> readOuts() const
    {
        QList<Announced> readOuts;
        for (const AccessibilityBus::Object &object : m_bus.read(m_program.processId())) {
            if (object.role == QLatin1String("spin button"))
                readOuts.append({object.name, object.value});
        }
        return readOuts;
    }

    AccessibilityBus m_bus;
    QProcess m_program;
    quint64 m_main = 0;
    quint64 m_settings = 0;
};

E2E_MAIN(Desktop, QCoreApplication)
#include "e2e_desktop.moc"
