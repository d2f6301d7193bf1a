#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/FailureGuard.h"
#include "platform/RestartRequester.h"
#include "support/AppFixture.h"
#include "support/ImageFiles.h"
#include "support/ImageWindows.h"
#include "support/Scripted.h"
#include "temperature/TemperatureTableModel.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// How the user leaves the box: a button, Enter, Esc or the close button.
enum class Press { Yes, No, Enter, Escape, CloseButton };

// Answers every box as the given key or button would, by the box's own
// default and escape buttons, and remembers what it showed.
class PressingMessages : public ScriptedMessages
{
public:
    explicit PressingMessages(Press press) : m_press(press) {}

    MsgAnswer present(const MessageRequest &request) override
    {
        shown.append(request);
        switch (m_press) {
        case Press::Yes: return MsgAnswer::Yes;
        case Press::No: return MsgAnswer::No;
        case Press::Enter: return request.defaultButton;
        case Press::Escape: return request.escapeButton;
        case Press::CloseButton: return MsgAnswer::Cancel;
        }
        return MsgAnswer::Cancel;
    }

private:
    Press m_press;
};

class CountingRestartRequester : public RestartRequester
{
public:
    CountingRestartRequester() : m_replaced(SetRestartRequester(this)) {}
    ~CountingRestartRequester() override { SetRestartRequester(m_replaced); }
    int requests = 0;
    void requestRestart() override { ++requests; }

private:
    RestartRequester *m_replaced;
};

// The code the event loop returns with when nothing ended it.
constexpr int kStillRunning = 7;

void PostToApplication(const std::function<void()> &step)
{
    QMetaObject::invokeMethod(qApp, step, Qt::QueuedConnection);
}

// Runs the application's event loop, does `action` from inside it, and
// returns what the loop returns. If the action did not end the run, the
// loop is told to return kStillRunning two passes later: a quit that the
// action asked for, at once or by an event it posted (as closing the last
// window does), has ended the loop by then. Events posted during a pass
// wait for the next one.
int ExecAround(const std::function<void()> &action)
{
    QTimer::singleShot(0, qApp, [action] {
        action();
        PostToApplication([] { PostToApplication([] { QCoreApplication::exit(kStillRunning); }); });
    });
    const int code = QApplication::exec();
    // Steps that were not needed any more must not reach a later loop.
    QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    return code;
}

} // namespace

Q_DECLARE_METATYPE(Press)

class TestGeneralCommands : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedFileDialogs *m_dialogs = nullptr;

    void openImages(int count)
    {
        QImage image(20, 10, QImage::Format_RGB888);
        image.fill(Qt::gray);
        const QString path = WriteBitmapFile(m_dir, QStringLiteral("bild.bmp"), image);
        for (int i = 0; i < count; ++i)
            ImageWindows::open(*m_dialogs, path);
    }

private slots:
    void init()
    {
        AppFixture::start();
        m_dialogs = new ScriptedFileDialogs;
    }

    void cleanup()
    {
        delete m_dialogs;
        AppFixture::stop();
    }

    void exitAnswers_data()
    {
        QTest::addColumn<Press>("press");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Nein") << Press::No << false;
        QTest::newRow("Esc") << Press::Escape << false;
        QTest::newRow("close button") << Press::CloseButton << false;
        QTest::newRow("Ja") << Press::Yes << true;
        QTest::newRow("Enter") << Press::Enter << true;
    }
    void exitAnswers()
    {
        QFETCH(Press, press);
        QFETCH(bool, ends);
        PressingMessages messages(press);
        openImages(2);
        Form1->TemperatureTable->setText(20, QStringLiteral("37 °C"));
        QCOMPARE(Form1->ImageCount, 2);
        m_dialogs->requests.clear();

        const int code = ExecAround([] { RunGuarded([] { Form1->Beenden1Click(); }); });

        QCOMPARE(messages.shown.size(), 1);
        const MessageRequest &box = messages.shown.first();
        QCOMPARE(box.kind, MsgKind::Confirmation);
        QCOMPARE(box.caption, QStringLiteral("Bestätigen"));
        QCOMPARE(box.text, QStringLiteral("Wollen Sie wirklich beenden?"));
        QCOMPARE(box.buttons, (QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No}));
        // Nothing is saved on the way out, nor asked for.
        QVERIFY(m_dialogs->requests.isEmpty());

        if (ends) {
            QCOMPARE(code, 0);
            QVERIFY(!Form1->isVisible());
        } else {
            QCOMPARE(code, kStillRunning);
            QVERIFY(Form1->isVisible());
            QVERIFY(Form2->isVisible());
            QCOMPARE(Form1->ImageCount, 2);
            QVERIFY(CurrentImage);
            QCOMPARE(Form1->TemperatureTable->text(20), QStringLiteral("37 °C"));
        }
    }

    // Closing the main window by the window system ends the run, with no box.
    void closingTheMainWindowEndsWithoutQuestion()
    {
        PressingMessages messages(Press::No);
        openImages(1);
        const int code = ExecAround([] { Form1->close(); });
        QCOMPARE(code, 0);
        QVERIFY(messages.shown.isEmpty());
    }

    void rebootAsksOnceAndShowsNothing()
    {
        PressingMessages messages(Press::No);
        CountingRestartRequester requester;
        RunGuarded([] { Form1->Reboot1Click(); });
        QCOMPARE(requester.requests, 1);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(Form1->isVisible());
    }

    void informationWithoutImageWarns()
    {
        PressingMessages messages(Press::Enter);
        RunGuarded([] { Form1->Informationen1Click(); });
        openImages(1);
        RunGuarded([] { Form1->Lschen2Click(); });
        QVERIFY(!CurrentImage);
        RunGuarded([] { Form1->Informationen1Click(); });

        QCOMPARE(messages.shown.size(), 2);
        for (const MessageRequest &box : messages.shown) {
            QCOMPARE(box.kind, MsgKind::Warning);
            QCOMPARE(box.caption, QStringLiteral("Warnung"));
            QCOMPARE(box.text, QStringLiteral("Kein Bild geladen!"));
            QCOMPARE(box.buttons, QList<MsgAnswer>{MsgAnswer::Ok});
        }
    }

    // With an image current there is nothing to report: the colour count
    // the report would go by is computed by no operation.
    void informationWithImageHasNone()
    {
        PressingMessages messages(Press::Enter);
        QImage image(3, 1, QImage::Format_RGB888);
        image.setPixel(0, 0, qRgb(200, 10, 10));
        image.setPixel(1, 0, qRgb(10, 200, 10));
        image.setPixel(2, 0, qRgb(10, 10, 200));
        ImageWindows::open(*m_dialogs, WriteBitmapFile(m_dir, QStringLiteral("farbe.bmp"), image));
        QVERIFY(CurrentImage);

        RunGuarded([] { Form1->Informationen1Click(); });

        QCOMPARE(messages.shown.size(), 1);
        const MessageRequest &box = messages.shown.first();
        QCOMPARE(box.kind, MsgKind::Information);
        QCOMPARE(box.caption, QStringLiteral("Information"));
        QCOMPARE(box.text, QStringLiteral("Keine Informationen"));
        QCOMPARE(box.buttons, QList<MsgAnswer>{MsgAnswer::Ok});
        QCOMPARE(CurrentImage->ColorCount, 0);
        QVERIFY(!CurrentImage->GrayOnly);
    }
};

QTEST_MAIN(TestGeneralCommands)
#include "tst_generalcommands.moc"
