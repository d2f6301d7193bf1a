// The README's pictures, taken from a real run: a mask file loaded, two
// pictures open, one probed, and the table page of the settings window.
// They land in the build folder; update-readme-screenshots copies them to
// docs/.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "platform/PictureControl.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"
#include "support/E2eMain.h"
#include "support/ModalDriver.h"
#include "support/Program.h"
#include "support/Scene.h"
#include "support/Steps.h"
#include "support/UserInput.h"
#include "support/XDesktop.h"

#include <QFile>
#include <QMdiArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kMargin = 8;

// A made-up calibration: 15.0 °C at grey level 0, a tenth of a degree more
// for every level.
QString Calibration(int grey)
{
    return QStringLiteral("%1 °C").arg(15.0 + grey / 10.0, 0, 'f', 1).replace(u'.', u',');
}

bool WriteCalibration(const QString &path)
{
    QByteArray bytes;
    for (int grey = 0; grey <= 255; ++grey)
        bytes += Calibration(grey).toLatin1() + "\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QRect Around(const QRect &area)
{
    return area.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

} // namespace

class ReadmeScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Program::Start()); }
    void cleanup() { Program::Stop(); }

    void probedPictureAndTablePage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString mask = folder.filePath(QStringLiteral("kamera.tm"));
        QVERIFY(WriteCalibration(mask));

        // A restored main window of a handy size keeps the picture small.
        Form1->showNormal();
        Form1->setGeometry(QRect(40, 40, 600, 400));
        QTRY_COMPARE(Form1->geometry(), QRect(40, 40, 600, 400));
        // The window manager may leave the restored window without the
        // focus; a click into it gives it back.
        QVERIFY(UserInput::Click(Form1->ClientArea()->viewport()));
        QTRY_VERIFY(Form1->isActiveWindow());

        Program::Dialogs().expect(QStringLiteral("load dialog"),
                                  [&](QWidget *modal) { Steps::AnswerFileDialog(modal, mask); });
        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Temperaturmaske"), QStringLiteral("Laden")));
        QVERIFY(Program::Dialogs().waitUntilAnswered());
        QTRY_COMPARE(Form2->Tempeditor->Cells(1, 1), Calibration(0));

        TForm3 *motor = Steps::OpenPicture(Steps::Example(QStringLiteral("motor.bmp")));
        QVERIFY(motor);
        TForm3 *hand = Steps::OpenPicture(Steps::Example(QStringLiteral("hand.bmp")));
        QVERIFY(hand);
        const QRect handFrame(hand->mapToGlobal(QPoint(0, 0)), hand->size());
        QVERIFY(Program::MoveSettingsWindow(QPoint(handFrame.right() + 2 * kMargin, handFrame.top())));

        // Probe the warm spot of the motor.
        QVERIFY(UserInput::Press(motor->Image1, QPoint(72, 58)));
        QTRY_COMPARE(Form2->SpinEdit1->text(), QStringLiteral("72"));
        QVERIFY(UserInput::Release());
        const int grey = Form2->SpinEdit3->value();
        QCOMPARE(Form2->SpinEdit4->value(), grey);
        QCOMPARE(Form1->StatusBar1->panelText(1), Calibration(grey));
        Scene::PaintNow();
        QTRY_COMPARE(Scene::SwatchOnScreen(), QColor(grey, grey, grey));

        const QRect main = Around(Form1->frameGeometry().united(Form2->frameGeometry()));
        QVERIFY(!XDesktop::SaveScreenshot(QStringLiteral("readme-main"), main).isEmpty());

        QTabBar *tabs = Form2->PageControl1->tabBar();
        QVERIFY(UserInput::Click(tabs, tabs->tabRect(1).center()));
        QTRY_COMPARE(Form2->PageControl1->currentIndex(), 1);
        QTRY_VERIFY(Form2->Tempeditor->isVisible());
        Scene::PaintNow();
        QVERIFY(!XDesktop::SaveScreenshot(QStringLiteral("readme-table"), Around(Form2->frameGeometry())).isEmpty());
    }
};

E2E_MAIN(ReadmeScreenshots, QApplication)
#include "e2e_readme_screenshots.moc"
