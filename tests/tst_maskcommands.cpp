// The commands "Speichern" and "Laden" of the menu "Temperaturmaske": their
// dialogs, the overwrite question, their messages, and that they move the
// main window's table. The file itself is tested in tst_maskfile.
#include "app/TForm1.h"
#include "platform/FailureGuard.h"
#include "support/AppFixture.h"
#include "support/MaskFiles.h"
#include "support/Scripted.h"
#include "support/TestFolder.h"
#include "temperature/TemperatureTable.h"
#include "temperature/TemperatureTableModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The filter the load command has to show in its dialog. The save dialog is expected to carry a
// shorter label without "(*.tm)", so the two commands can't share this constant.
const QString kMaskFilter = QStringLiteral("Temperaturmaske (*.tm)|*.tm");

// Runs a menu command as the event loop would, inside the failure guard.
void Run(void (TForm1::*command)())
{
    // The tests of failing saves and reads expect the failure as a recorded message, not as an
    // exception that ends the test.
    RunGuarded([command] { (Form1->*command)(); });
}

} // namespace

// The tests queue answers for the coming dialogs and message boxes, start a command through Run(),
// and then compare the recorded requests and messages with the table or the files. The answers
// must be queued first, because the command asks for them while it runs. Form1 is shared by the
// whole run, so a test that depends on the state of its dialogs has to set that state itself.
class TestMaskCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AppFixture::start(); }
    void cleanupTestCase() { AppFixture::stop(); }
    void init()
    {
        // The form outlives the single test, so entries set by the test before are put back to
        // their defaults here.
        Form1->Lschen1Click();
        // Made anew for each test and each data row, so a file listing shows just what the current
        // one has created.
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->isValid());
    }

    void saveAfterStartWritesTheDefaultTable();
    void saveThenLoadGivesEveryEntryBack();
    void overwriteQuestionNamesTheTypedName();
    void overwriteNotConfirmedLeavesFileUnchanged_data();
    void overwriteNotConfirmedLeavesFileUnchanged();
    void saveFailureIsShownAsAFailure();
    void readOnlyTargetIsAskedAboutThenRefused();
    void loadRestoresTheFilterOnEveryPath_data();
    void loadRestoresTheFilterOnEveryPath();
    void dialogsOfferTheLastName();

private:
    QString path(const QString &name) const { return m_folder->path(name); }
    std::unique_ptr<TestFolder> m_folder;
};

void TestMaskCommands::saveAfterStartWritesTheDefaultTable()
{
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    // Chosen without an extension: the command has to add ".tm", which is why "start.tm" is read
    // back below.
    dialogs.answers.enqueue(path("start"));

    Run(&TForm1::Temperaturmaskespeichern1Click);

    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].kind, FileDialog::Kind::Save);
    QCOMPARE(dialogs.requests[0].filter, QStringLiteral("Temperaturmaske|*.tm"));
    // The index -1 matches no grey level, so this is the default file with no entry replaced.
    QCOMPARE(ReadBytes(path("start.tm")), DefaultFileWith(-1, QByteArray()));
    QCOMPARE(m_folder->files(), QStringList{"start.tm"});
}

void TestMaskCommands::saveThenLoadGivesEveryEntryBack()
{
    // The main window's table goes out and comes back.
    QStringList table = DefaultTable();
    // The first and the last grey level are changed, one to a text with a character outside ASCII
    // and one to an empty text, which must come back empty and not as the default.
    table[0] = QStringLiteral("-20 °C");
    table[255] = QString();
    Form1->TemperatureTable->setText(0, table[0]);
    Form1->TemperatureTable->setText(255, table[255]);

    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    // The save gets a name without extension, the load the full one, because loading takes the
    // name as it was chosen.
    dialogs.answers << path("rund") << path("rund.tm");
    Run(&TForm1::Temperaturmaskespeichern1Click);
    // Without this reset the final comparison would hold even if loading did nothing.
    Form1->Lschen1Click();
    QCOMPARE(TableOf(*Form1->TemperatureTable), DefaultTable());
    Run(&TForm1::TemperaturmaskeladenClick);

    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(TableOf(*Form1->TemperatureTable), table);
}

void TestMaskCommands::overwriteQuestionNamesTheTypedName()
{
    // The file exists under the completed name while the user types "maske". The question must
    // therefore be raised for "maske.tm" but quote the name as typed.
    WriteBytes(path("maske.tm"), "alt\r\n");
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    dialogs.answers.enqueue(path("maske"));
    messages.answers.enqueue(MsgAnswer::Yes);

    Run(&TForm1::Temperaturmaskespeichern1Click);

    QCOMPARE(messages.shown.size(), 1);
    const MessageRequest &question = messages.shown[0];
    QCOMPARE(question.text, QStringLiteral("Datei '") + path("maske") +
                                QStringLiteral("' exisistiert bereits. Überschreiben?"));
    QCOMPARE(question.kind, MsgKind::Warning);
    QCOMPARE(question.caption, QStringLiteral("Warnung"));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(question.buttons, (QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No}));
    // Enter overwrites, Esc keeps the file.
    QCOMPARE(question.defaultButton, MsgAnswer::Yes);
    QCOMPARE(question.escapeButton, MsgAnswer::No);
    QCOMPARE(ReadBytes(path("maske.tm")), DefaultFileWith(-1, QByteArray()));
}

void TestMaskCommands::overwriteNotConfirmedLeavesFileUnchanged_data()
{
    // Anything other than Yes has to count as a refusal, even Ok, which the box does not offer.
    QTest::addColumn<MsgAnswer>("answer");
    // Esc answers "&Nein" in this box.
    QTest::newRow("Nein or Esc") << MsgAnswer::No;
    QTest::newRow("box closed") << MsgAnswer::Cancel;
    QTest::newRow("OK is no yes") << MsgAnswer::Ok;
}

void TestMaskCommands::overwriteNotConfirmedLeavesFileUnchanged()
{
    QFETCH(MsgAnswer, answer);
    // Ctrl-Z and a byte above ASCII are included so that the comparison is one of raw bytes;
    // reading this as a mask would stop at the Ctrl-Z.
    const QByteArray old("alte Maske\r\nmit \x1A und \xFF\r\n");
    WriteBytes(path("maske.tm"), old);
    Form1->TemperatureTable->setText(0, QStringLiteral("neu"));
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    dialogs.answers.enqueue(path("maske.tm"));
    messages.answers.enqueue(answer);

    Run(&TForm1::Temperaturmaskespeichern1Click);

    // One box only: after the refusal the command ends without a further message.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(ReadBytes(path("maske.tm")), old);
    QCOMPARE(m_folder->files(), QStringList{"maske.tm"});
}

void TestMaskCommands::loadRestoresTheFilterOnEveryPath_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("entry0");
    QTest::newRow("cancel") << QString() << QStringList() << DefaultTemperature(0);
    // "maske.tm" exists in every row, so this message shows that loading does not add the
    // extension. "{folder}" stands in for the folder, since init() makes a new one for each row
    // after this function has run.
    QTest::newRow("missing file, typed without extension")
        << "maske" << QStringList{"Datei '{folder}/maske' exisistiert nicht."}
        << DefaultTemperature(0);
    // On Linux this file can be opened, but reading at address 0 fails with EIO, which is 5. The
    // row relies on path() leaving an absolute name as it is.
    QTest::newRow("read failure") << "/proc/self/mem" << QStringList{"I/O-Fehler 5."} << DefaultTemperature(0);
    QTest::newRow("success") << "maske.tm" << QStringList() << "geladen";
}

void TestMaskCommands::loadRestoresTheFilterOnEveryPath()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, messages);
    QFETCH(QString, entry0);
    WriteBytes(path("maske.tm"), "geladen\r\n");
    const QString previous = QStringLiteral("Vorher (*.x)|*.x");
    // A recognisable filter set beforehand, so that the restored value can be told from an empty
    // one.
    Form1->OpenDialog1.Filter = previous;
    ScriptedFileDialogs dialogs;
    ScriptedMessages shown;
    // An empty answer plays the part of a cancelled dialog.
    dialogs.answers.enqueue(chosen.isEmpty() ? QString() : path(chosen));

    Run(&TForm1::TemperaturmaskeladenClick);

    messages.replaceInStrings(QStringLiteral("{folder}"), m_folder->folder());
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].kind, FileDialog::Kind::Open);
    QCOMPARE(dialogs.requests[0].filter, kMaskFilter);
    QCOMPARE(Form1->OpenDialog1.Filter, previous);
    QCOMPARE(shown.texts(), messages);
    // Only the missing file is reported by the command's own warning box; the read failure has a
    // different text and skips these checks.
    if (!shown.shown.isEmpty() && shown.texts()[0].startsWith("Datei '")) {
        QCOMPARE(shown.shown[0].kind, MsgKind::Warning);
        QCOMPARE(shown.shown[0].buttons, QList<MsgAnswer>{MsgAnswer::Ok});
    }
    QCOMPARE(Form1->TemperatureTable->text(0), entry0);
    // The file holds a single line, so the second entry must keep its default.
    QCOMPARE(Form1->TemperatureTable->text(1), DefaultTemperature(1));
    Form1->OpenDialog1.Filter.clear();
}

void TestMaskCommands::dialogsOfferTheLastName()
{
    // Earlier tests may have left names in these dialogs, and the first request of each must start
    // out empty.
    Form1->SaveDialog1.FileName.clear();
    Form1->OpenDialog1.FileName.clear();
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    // One accepted and one cancelled answer for each command. Cancelling the second save also
    // avoids the overwrite question, so no message is expected at the end.
    dialogs.answers << path("erste") << QString() << path("erste.tm") << QString();

    Run(&TForm1::Temperaturmaskespeichern1Click);
    Run(&TForm1::Temperaturmaskespeichern1Click);
    Run(&TForm1::TemperaturmaskeladenClick);
    Run(&TForm1::TemperaturmaskeladenClick);

    QCOMPARE(dialogs.requests.size(), 4);
    QCOMPARE(dialogs.requests[0].fileName, QString());
    QCOMPARE(dialogs.requests[1].fileName, path("erste"));
    // The open dialog keeps its own name: the one chosen for saving does not appear here.
    QCOMPARE(dialogs.requests[2].fileName, QString());
    QCOMPARE(dialogs.requests[3].fileName, path("erste.tm"));
    QCOMPARE(messages.texts(), QStringList());
}

void TestMaskCommands::saveFailureIsShownAsAFailure()
{
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    // The folder "fehlt" does not exist, so there is no file to ask about and the failure is the
    // only message.
    dialogs.answers.enqueue(path("fehlt/maske"));

    Run(&TForm1::Temperaturmaskespeichern1Click);

    QCOMPARE(messages.texts(), QStringList{"Datei nicht gefunden."});
    QCOMPARE(messages.shown[0].kind, MsgKind::Failure);
}

void TestMaskCommands::readOnlyTargetIsAskedAboutThenRefused()
{
    // Whoever runs the program, root included: a file without any write
    // permission is not replaced, although the folder would allow it.
    const QByteArray old("alte Maske\r\n");
    WriteBytes(path("maske.tm"), old);
    QVERIFY(QFile::setPermissions(path("maske.tm"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Form1->TemperatureTable->setText(0, QStringLiteral("neu"));
    ScriptedFileDialogs dialogs;
    ScriptedMessages messages;
    dialogs.answers.enqueue(path("maske"));
    // The user agrees to overwrite, so the refusal that follows comes from saving itself.
    messages.answers.enqueue(MsgAnswer::Yes);

    Run(&TForm1::Temperaturmaskespeichern1Click);

    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Datei '") + path("maske")
                                                + QStringLiteral("' exisistiert bereits. Überschreiben?"),
                                            QStringLiteral("Dateizugriff verweigert.")}));
    QCOMPARE(messages.shown[1].kind, MsgKind::Failure);
    QCOMPARE(ReadBytes(path("maske.tm")), old);
    // A refused save must leave no temporary file behind.
    QCOMPARE(m_folder->files(), QStringList{"maske.tm"});
}

// Creates the application object before the test object, so initTestCase() can already rely on it.
QTEST_MAIN(TestMaskCommands)
#include "tst_maskcommands.moc"
