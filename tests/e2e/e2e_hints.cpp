// Hints under the real pointer: the tool tip and the long hint in the
// status bar.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "platform/StatusBar.h"
#include "support/E2eMain.h"
#include "support/Program.h"
#include "support/Steps.h"
#include "support/UserInput.h"

#include <QMdiArea>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

class Hints : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Program::Start()); }
    void cleanup() { Program::Stop(); }

    void restingOnZoomOutShowsItsHints()
    {
        QVERIFY(Steps::OpenPicture(Steps::Example(QStringLiteral("hand.bmp"))));

        // Start from the empty client area, where nothing has a hint.
        QVERIFY(UserInput::Hover(Form1->ClientArea()->viewport()));
        QTRY_COMPARE(Form1->StatusBar1->panelText(0), QString());

        QVERIFY(UserInput::Hover(Form2->Zoommin));
        QTRY_COMPARE(Form1->StatusBar1->panelText(0), QStringLiteral("Bildgröße wird halbiert (Minimal 2%)"));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Bild verkleinern"), 5000);

        // The neighbouring button has its own hint.
        QVERIFY(UserInput::Hover(Form2->Zoomplus));
        QTRY_COMPARE(Form1->StatusBar1->panelText(0), QStringLiteral("Bildgröße wird verdoppelt (Maximal 100%)"));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Bild vergrößern"), 5000);

        // Back over the empty client area the panel is cleared.
        QVERIFY(UserInput::Hover(Form1->ClientArea()->viewport()));
        QTRY_COMPARE(Form1->StatusBar1->panelText(0), QString());
    }
};

E2E_MAIN(Hints, QApplication)
#include "e2e_hints.moc"
