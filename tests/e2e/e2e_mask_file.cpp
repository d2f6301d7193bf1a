// The temperature table through the real file dialogs: typed, saved,
// cleared, loaded back, and saved again over the file.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "platform/StringGrid.h"
#include "support/E2eMain.h"
#include "support/ModalDriver.h"
#include "support/Program.h"
#include "support/Steps.h"
#include "support/UserInput.h"

#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counted from 0, as the file's lines are here: level 5 is the sixth line.
constexpr int kGrey = 5;
// The degree sign puts the encoding to the test: one byte, 0xB0, in the file, where UTF-8 would
// take two.
const QString kTyped = QStringLiteral("37,5 °C");
// The same text in the file's 8-bit code page.
const QByteArray kTypedBytes("37,5 \xB0" "C");

QString Entry()
{
    // Cells counts the header column and row, so level 5 is at row 6, while the model has it at
    // row 5.
    return Form2->Tempeditor->Cells(1, kGrey + 1);
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives no bytes, so the caller's comparison with the expected
    // text fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Line kGrey of the file, without its line end.
QByteArray LineOfGrey(const QByteArray &contents)
{
    // Splitting at "\n" leaves the "\r" on each line, and chopped(1) takes it off: "37,5 °C\r"
    // becomes "37,5 °C". A file too short for level 5 gives an empty result.
    const QList<QByteArray> lines = contents.split('\n');
    return lines.size() > kGrey ? lines[kGrey].chopped(1) : QByteArray();
}

void ChooseSave(const QString &typedName)
{
    // The answer is registered before the menu opens the dialog. The name is captured by value
    // because callers wait for the answer only after this function has returned.
    Program::Dialogs().expect(QStringLiteral("save dialog"),
                              [=](QWidget *modal) { Steps::AnswerFileDialog(modal, typedName); });
    // A failure here leaves only this helper; the test itself runs on to its next check.
    QVERIFY(UserInput::ChooseMenu(QStringLiteral("Temperaturmaske"), QStringLiteral("Speichern")));
}

} // namespace

class MaskFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(Program::Start()); }
    void cleanup() { Program::Stop(); }

    void typedTemperatureSurvivesSaveClearAndLoad()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Typed without an extension: the program is expected to add ".tm", while its overwrite
        // question names the file as typed.
        const QString typedName = folder.filePath(QStringLiteral("messung"));
        const QString written = typedName + QStringLiteral(".tm");

        QVERIFY(Steps::OpenPicture(Steps::Example(QStringLiteral("motor.bmp"))));
        QTabBar *tabs = Form2->PageControl1->tabBar();
        QCOMPARE(tabs->tabText(1), QStringLiteral("Tabelle"));
        QVERIFY(UserInput::Click(tabs, tabs->tabRect(1).center()));
        QTRY_COMPARE(Form2->PageControl1->currentIndex(), 1);
        QVERIFY(QTest::qWaitForWindowActive(Form2));

        // Type into the entry of grey level 5.
        StringGrid *grid = Form2->Tempeditor;
        const QRect cell = grid->visualRect(grid->model()->index(kGrey, 0));
        QVERIFY(UserInput::Click(grid->viewport(), cell.center()));
        QTRY_COMPARE(grid->currentIndex().row(), kGrey);
        QVERIFY(UserInput::TypeInFocus(Form2, kTyped));
        QVERIFY(UserInput::PressKey(Form2, Qt::Key_Return));
        QTRY_COMPARE(Entry(), kTyped);

        ChooseSave(typedName);
        QVERIFY(Program::Dialogs().waitUntilAnswered());
        QTRY_VERIFY(QFile::exists(written));
        const QByteArray saved = Contents(written);
        QCOMPARE(saved.count("\r\n"), 256);
        QCOMPARE(LineOfGrey(saved), kTypedBytes);

        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Temperaturmaske"), QStringLiteral("Löschen")));
        // The default must be back first, or the load below would prove nothing.
        QTRY_COMPARE(Entry(), QStringLiteral("kein Eintrag (5)"));

        Program::Dialogs().expect(QStringLiteral("load dialog"),
                                  [&](QWidget *modal) { Steps::AnswerFileDialog(modal, written); });
        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Temperaturmaske"), QStringLiteral("Laden")));
        QVERIFY(Program::Dialogs().waitUntilAnswered());
        QTRY_COMPARE(Entry(), kTyped);

        // Saving over the file asks first; "&Nein" leaves it as it was.
        const QString question = QStringLiteral("Datei '%1' exisistiert bereits. Überschreiben?").arg(typedName);
        // The table now differs from the file, so an unwanted write would change the bytes
        // compared below.
        QVERIFY(UserInput::ChooseMenu(QStringLiteral("Temperaturmaske"), QStringLiteral("Löschen")));
        QTRY_COMPARE(Entry(), QStringLiteral("kein Eintrag (5)"));
        ChooseSave(typedName);
        Program::Dialogs().expect(QStringLiteral("overwrite question"), [&](QWidget *modal) {
            Steps::AnswerMessageBox(modal, QStringLiteral("Warnung"), question, QStringLiteral("&Nein"));
        });
        QVERIFY(Program::Dialogs().waitUntilAnswered());
        QCOMPARE(Contents(written), saved);

        // "&Ja" writes the cleared table over it.
        ChooseSave(typedName);
        Program::Dialogs().expect(QStringLiteral("overwrite question"), [&](QWidget *modal) {
            Steps::AnswerMessageBox(modal, QStringLiteral("Warnung"), question, QStringLiteral("&Ja"));
        });
        QVERIFY(Program::Dialogs().waitUntilAnswered());
        // Retried because the file may not be fully written yet; a missing line reads as empty and
        // the wait goes on.
        QTRY_COMPARE(LineOfGrey(Contents(written)), QByteArray("kein Eintrag (5)"));
    }
};

E2E_MAIN(MaskFile, QApplication)
#include "e2e_mask_file.moc"
