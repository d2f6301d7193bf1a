// The pixel probe under the real pointer, at full size and zoomed out.
// ramp.bmp is 256 x 32 pixels; pixel x has grey level x.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "platform/PictureControl.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "support/E2eMain.h"
#include "support/ModalDriver.h"
#include "support/Program.h"
#include "support/Scene.h"
#include "support/Steps.h"
#include "support/UserInput.h"
#include "temperature/TemperatureTableModel.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>

namespace {

// X, Y, red, green and blue as the settings window shows them.
QString ReadOuts()
{
    return QStringList{Form2->SpinEdit1->text(), Form2->SpinEdit2->text(), Form2->SpinEdit3->text(),
                       Form2->SpinEdit4->text(), Form2->SpinEdit5->text()}
        .join(u' ');
}

QString Panel1()
{
    return Form1->StatusBar1->panelText(1);
}

QPoint Caption(const TForm3 *window)
{
    return QPoint(window->width() / 2, window->contentsMargins().top() / 2);
}

// Where the last pointer move over a widget was, as the program received
// it. An application filter sees the moves also with no button held, when
// the widget itself is not sent them.
class LastMove : public QObject
{
public:
    explicit LastMove(const QWidget *widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~LastMove() override { qApp->removeEventFilter(this); }
    QPoint at{-1000, -1000};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::MouseMove)
            at = static_cast<QMouseEvent *>(event)->position().toPoint();
        return false;
    }

private:
    const QWidget *m_widget;
};

} // namespace

class ProbeAndZoom : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Program::Start()); }
    void cleanup() { Program::Stop(); }

    void dragReadsOutThePixelsAndBeyondTheEdge()
    {
        TForm3 *window = Steps::OpenPicture(Steps::Example(QStringLiteral("ramp.bmp")));
        QVERIFY(window);
        QCOMPARE(window->Image1->size(), QSize(256, 32));

        // Drag the window by its caption away from the client area's left
        // edge, to leave room for the pointer left of the picture.
        const QPoint from = window->pos();
        QVERIFY(UserInput::Press(window, Caption(window)));
        QVERIFY(UserInput::MoveTo(window, Caption(window) + QPoint(150, 100)));
        QVERIFY(UserInput::Release());
        QTRY_COMPARE(window->pos(), from + QPoint(150, 100));

        QVERIFY(UserInput::Press(window->Image1, QPoint(100, 10)));
        QTRY_COMPARE(ReadOuts(), QStringLiteral("100 10 100 100 100"));
        QCOMPARE(Panel1(), QStringLiteral("kein Eintrag (100)"));
        QCOMPARE(Panel1(), Form1->TemperatureTable->text(100));
        QTRY_COMPARE(Scene::SwatchOnScreen(), QColor(100, 100, 100));

        // The read-outs follow the pointer while the button is held.
        QVERIFY(UserInput::MoveTo(window->Image1, QPoint(40, 20)));
        QTRY_COMPARE(ReadOuts(), QStringLiteral("40 20 40 40 40"));
        QCOMPARE(Panel1(), QStringLiteral("kein Eintrag (40)"));

        // Past the left edge there is no pixel: white, grey level 255.
        QVERIFY(UserInput::MoveTo(window->Image1, QPoint(-5, 20)));
        QTRY_COMPARE(ReadOuts(), QStringLiteral("-5 20 255 255 255"));
        QCOMPARE(Panel1(), QStringLiteral("kein Eintrag (255)"));
        QTRY_COMPARE(Scene::SwatchOnScreen(), QColor(Qt::white));

        // Released, the pointer reads nothing on its way back: once the
        // program has the move, the read-outs still show the last probe.
        QVERIFY(UserInput::Release());
        const LastMove move(window->Image1);
        QVERIFY(UserInput::MoveTo(window->Image1, QPoint(30, 20)));
        QTRY_COMPARE(move.at, QPoint(30, 20));
        QCOMPARE(ReadOuts(), QStringLiteral("-5 20 255 255 255"));
    }

    void zoomedOutThreeTimesCoordinatesScaleByEight()
    {
        TForm3 *window = Steps::OpenPicture(Steps::Example(QStringLiteral("ramp.bmp")));
        QVERIFY(window);
        QVERIFY(UserInput::Press(window->Image1, QPoint(10, 2)));
        QTRY_COMPARE(ReadOuts(), QStringLiteral("10 2 10 10 10"));
        QVERIFY(UserInput::Release());

        const QStringList steps{QStringLiteral("50 %"), QStringLiteral("25 %"), QStringLiteral("12 %")};
        for (const QString &zoomText : steps) {
            QVERIFY(UserInput::Click(Form2->Zoommin));
            QTRY_COMPARE(Form2->Zoomtext->text(), zoomText);
        }
        QTRY_COMPARE(window->Image1->size(), QSize(32, 4));

        QVERIFY(UserInput::Press(window->Image1, QPoint(10, 2)));
        QTRY_COMPARE(ReadOuts(), QStringLiteral("80 16 80 80 80"));
        QCOMPARE(Panel1(), QStringLiteral("kein Eintrag (80)"));
        QVERIFY(UserInput::MoveTo(window->Image1, QPoint(20, 1)));
        QTRY_COMPARE(ReadOuts(), QStringLiteral("160 8 160 160 160"));
        QCOMPARE(Panel1(), QStringLiteral("kein Eintrag (160)"));
        QTRY_COMPARE(Scene::SwatchOnScreen(), QColor(160, 160, 160));
        QVERIFY(UserInput::Release());
    }

    // "Ersetzen" at 25 % shows the zoom the new picture has, 100 %, as soon
    // as the command is done, not only once the focus comes back from the
    // dialog and activates the window again.
    void replaceShowsTheZoomOfTheNewPicture()
    {
        TForm3 *window = Steps::OpenPicture(Steps::Example(QStringLiteral("ramp.bmp")));
        QVERIFY(window);
        for (const QString &zoomText : {QStringLiteral("50 %"), QStringLiteral("25 %")}) {
            QVERIFY(UserInput::Click(Form2->Zoommin));
            QTRY_COMPARE(Form2->Zoomtext->text(), zoomText);
        }
        QTRY_COMPARE(window->Image1->size(), QSize(64, 8));

        // Connected after the command's handler, this runs right after it.
        QString whenDone;
        const QMetaObject::Connection after = connect(Form1->Ersetzen1, &QAction::triggered, this,
                                                      [&whenDone] { whenDone = Form2->Zoomtext->text(); });
        const QString path = Steps::Example(QStringLiteral("motor.bmp"));
        Program::Dialogs().expect(QStringLiteral("picture dialog"),
                                  [&](QWidget *modal) { Steps::AnswerFileDialog(modal, path); });
        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Datei"), QStringLiteral("Ersetzen")));
        QVERIFY(Program::Dialogs().waitUntilAnswered());
        disconnect(after);

        QTRY_COMPARE(window->Image1->size(), QSize(160, 120));
        QCOMPARE(window->Zoom, 100.0);
        QCOMPARE(whenDone, QStringLiteral("100 %"));
        QTRY_VERIFY(Form1->isActiveWindow());
        QCOMPARE(Form2->Zoomtext->text(), QStringLiteral("100 %"));
        // The next press zooms from 100.
        QVERIFY(UserInput::Click(Form2->Zoommin));
        QTRY_COMPARE(Form2->Zoomtext->text(), QStringLiteral("50 %"));
        QTRY_COMPARE(window->Image1->size(), QSize(80, 60));
    }
};

E2E_MAIN(ProbeAndZoom, QApplication)
#include "e2e_probe_and_zoom.moc"
