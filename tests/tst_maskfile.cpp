// The temperature mask file without any window: reading rules, bytes, file
// names, saving and loading a table and their failures.
#include "model/Failure.h"
#include "support/MaskFiles.h"
#include "support/TestFolder.h"
#include "model/IoFailure.h"
#include "model/MaskExtension.h"
#include "model/MaskFile.h"
#include "temperature/MaskTransfer.h"
#include "temperature/TemperatureTable.h"
#include "temperature/TemperatureTableModel.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#include <memory>

namespace {

// Checks how mask files turn into table entries and back, down to single bytes, and what is left
// on disk or in the table after a failure. Most tests write bytes or save a table in a fresh
// folder made by init, then compare with lists or files built from the default entries. Expected
// failures are compared by their message text. The program has two roles: with this argument and a
// target name, main saves one default table and prints the failure's text, which
// savingAsAnUnprivilegedUser uses to save under another user.
const char kSaveHelperArgument[] = "--save-default-table";

// Loads the file at `path` into `table`, as the load command opens it.
void Load(const QString &path, TemperatureTableModel &table)
{
    QFile file(path);
    // Unbuffered leaves out Qt's own read buffer, so the loader's reads go to the file in the
    // sizes it asks for.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    LoadTemperatureMask(file, table);
}

// The message of the failure `operation` throws, empty when it throws none.
template <class Operation>
QString FailureOf(Operation &&operation)
{
    // Only Failure is caught; an exception of another type passes through and ends the test as
    // unexpected. A failure with an empty message would look like success.
    try {
        operation();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

// Each byte stands at the index of its own value, which lets the tests look up a byte's character
// with text.at(byte).
QByteArray AllByteValues()
{
    QByteArray bytes;
    for (int value = 0; value <= 255; ++value)
        bytes.append(char(value));
    return bytes;
}

// A device that hands out its data a few bytes per read, as a slow source
// would, so that every byte lands once at the edge of a read piece.
class TrickleDevice : public QIODevice
{
public:
    TrickleDevice(QByteArray data, qint64 step) : m_data(std::move(data)), m_step(step)
    {
        // The device is ready as soon as it is constructed. Unbuffered keeps QIODevice from
        // putting its own buffer between the reader and these small pieces.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // A sequential device offers no seeking and no total size, so a reader has to go by what each
    // read returns.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Five bytes at step 2 come as 2, 2 and 1; after that the count is 0, which the reader has
        // to take as the end.
        const qint64 count = std::min({maxSize, m_step, qint64(m_data.size()) - m_position});
        std::memcpy(data, m_data.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_step;
    qint64 m_position = 0;
};

// The lines ReadMaskFile reports, checking that they are counted 0, 1, 2...
QStringList ReadLines(QIODevice &device)
{
    QStringList lines;
    ReadMaskFile(device, [&lines](int64_t k, const QString &text) {
        // A wrong number adds an entry of its own instead of stopping the read, so the comparison
        // of the lists fails and its output shows where the count went off.
        if (k != lines.size())
            lines.append(QStringLiteral("<line %1 reported as %2>").arg(lines.size()).arg(k));
        lines.append(text);
    });
    return lines;
}

// Lowers the largest file this process may write, so that a write fails
// with EFBIG part-way as it would on a full disk.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, a test log written to a file included, so an object
    // of this class should live only around the write that is meant to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process; once it is ignored, the write returns with EFBIG
        // instead.
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        // Only the soft limit goes down. The hard limit stays, since an unprivileged process could
        // not raise it again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal gets its old handling back, so no moment is left
        // in which a write past the limit would end the process.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = nullptr;
};

// The helper process: saves the default table to the name it is given and
// prints the failure's text, if any.
int SaveDefaultTableAsHelper(const char *target)
{
    const TemperatureTableModel table;
    // The name comes as raw bytes from the command line; decodeName turns them into a QString by
    // the rule Qt uses for file names.
    const QString failure = FailureOf([&] { SaveTemperatureMask(QFile::decodeName(target), table); });
    if (!failure.isEmpty())
        std::printf("%s\n", failure.toUtf8().constData());
    // A failed save also ends with 0, because its text on standard output is the result. Any other
    // exit code means that the helper itself did not run properly.
    return 0;
}

} // namespace

class TestMaskFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // files of another.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        QVERIFY(m_folder->isValid());
    }

    void readingRules_data();
    void readingRules();
    void everyByteValueComesBackUnchanged();
    void charactersOutsideTheCodePageAreWrittenAsQuestionMarks_data();
    void charactersOutsideTheCodePageAreWrittenAsQuestionMarks();
    void forceMaskExtension_data();
    void forceMaskExtension();
    void errorNumbersReadAsTheirTexts_data();
    void errorNumbersReadAsTheirTexts();

    void saveWritesEveryEntryWithItsLineEnd();
    void saveThenLoadGivesEveryEntryBack();
    void saveFailureMessages_data();
    void saveFailureMessages();
    void writeFailureIsReportedByTheWriter();
    void writeFailureKeepsTheOldFile();
    void savingAsAnUnprivilegedUser_data();
    void savingAsAnUnprivilegedUser();

    void loadFailureKeepsLinesReadBefore_data();
    void loadFailureKeepsLinesReadBefore();

private:
    QString path(const QString &name) const { return m_folder->path(name); }
    std::unique_ptr<TestFolder> m_folder;
};

void TestMaskFile::readingRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("table");

    const QStringList defaults = DefaultTable();
    // Starts from a copy of the defaults and replaces the entries named, so each row also checks
    // that grey levels without a line keep their default text.
    auto with = [&](std::initializer_list<std::pair<int, QString>> entries) {
        QStringList table = defaults;
        for (const auto &[grey, text] : entries)
            table[grey] = text;
        return table;
    };

    QTest::newRow("CR LF ends a line") << QByteArray("a\r\nb\r\n") << with({{0, "a"}, {1, "b"}});
    QTest::newRow("a lone CR ends a line") << QByteArray("a\rb\r") << with({{0, "a"}, {1, "b"}});
    QTest::newRow("a lone LF is text") << QByteArray("a\nb\nc\n") << with({{0, "a\nb\nc\n"}});
    // The text before Ctrl-Z still counts as a line, although no line end follows it; l6 behind it
    // is not read.
    QTest::newRow("Ctrl-Z ends the data mid-line")
        << QByteArray("l1\r\nl2\r\nl3\r\nl4\r\nvor\x1A" "nach\r\nl6\r\n")
        << with({{0, "l1"}, {1, "l2"}, {2, "l3"}, {3, "l4"}, {4, "vor"}});
    // Nothing stands between the line end and Ctrl-Z, so no empty line arises and entry 1 keeps
    // its default. The literal is split because b is a hex digit and would join the escape.
    QTest::newRow("Ctrl-Z right after a line end") << QByteArray("a\r\n\x1A" "b\r\n") << with({{0, "a"}});
    QTest::newRow("empty file") << QByteArray() << defaults;
    QTest::newRow("last line without line end") << QByteArray("a\r\nb") << with({{0, "a"}, {1, "b"}});
    // After a come CR LF, CR LF and a lone CR, which give two empty lines before d. An empty line
    // replaces the default with an empty text.
    QTest::newRow("line ends in a row give empty lines")
        << QByteArray("a\r\n\r\n\rd\r\n") << with({{0, "a"}, {1, ""}, {2, ""}, {3, "d"}});
    QTest::newRow("Windows-1252 bytes") << QByteArray("\x80 \xE4\xF6\xFC\xDF\xB0" "C\r\n")
                                        << with({{0, QStringLiteral("€ äöüß°C")}});

    QByteArray tenLines;
    QStringList tenTable = defaults;
    for (int line = 0; line < 10; ++line) {
        tenLines += "zehn " + QByteArray::number(line) + "\r\n";
        tenTable[line] = QStringLiteral("zehn %1").arg(line);
    }
    QTest::newRow("10 lines") << tenLines << tenTable;

    QByteArray threeHundredLines;
    QStringList threeHundredTable = defaults;
    for (int line = 0; line < 300; ++line) {
        threeHundredLines += "Zeile " + QByteArray::number(line) + "\r\n";
        threeHundredTable[line % 256] = QStringLiteral("Zeile %1").arg(line);
    }
    QTest::newRow("300 lines") << threeHundredLines << threeHundredTable;

    QStringList shifted = defaults;
    shifted[0] = defaults[255];
    shifted[5] = QStringLiteral("vor");
    shifted[6] = QStringLiteral("nach");
    for (int grey = 7; grey <= 255; ++grey)
        shifted[grey] = defaults[grey - 1];
    QTest::newRow("257 lines from an entry holding CR LF") << DefaultFileWith(5, "vor\r\nnach") << shifted;

    // Longer than three read pieces of 1 MiB, so the line has to be gathered over several reads
    // before it is reported.
    const QByteArray longLine(3 * 1024 * 1024 + 17, 'x');
    QTest::newRow("a long line") << longLine + "\r\nb" << with({{0, QString::fromLatin1(longLine)}, {1, "b"}});

    // Lines of varying length over three read pieces of 1 MiB, with lone CRs
    // and line ends in a row among them: the last line for each grey level wins.
    QByteArray manyLines;
    QStringList manyTable = defaults;
    // A lone CR is never followed by LF here, because the next line starts with its text or, when
    // empty, with a CR; each line therefore stays one line.
    for (int line = 0; line < 60000; ++line) {
        const QByteArray text = line % 97 == 0 ? QByteArray() : "Zeile " + QByteArray(line % 61, '-') + QByteArray::number(line);
        manyLines += text + (line % 5 == 0 ? "\r" : "\r\n");
        manyTable[line % 256] = QString::fromLatin1(text);
    }
    QTest::newRow("60000 lines over three read pieces") << manyLines << manyTable;

    // The file is read in pieces of 1 MiB: the CR is the last byte of the
    // first piece and its LF the first of the next.
    const QByteArray upToPieceEnd(1024 * 1024 - 1, 'y');
    QTest::newRow("CR LF split between read pieces")
        << upToPieceEnd + "\r\nb\r\n" << with({{0, QString::fromLatin1(upToPieceEnd)}, {1, "b"}});
}

void TestMaskFile::readingRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, table);
    WriteBytes(path("regeln.tm"), file);
    TemperatureTableModel model;

    Load(path("regeln.tm"), model);

    const QStringList loaded = TableOf(model);
    for (int grey = 0; grey <= 255; ++grey) {
        // Texts are cut to 40 characters for the message because some entries run to more than a
        // megabyte.
        if (loaded[grey] != table[grey])
            QFAIL(qPrintable(QStringLiteral("grey level %1 reads \"%2\", expected \"%3\"")
                                 .arg(grey)
                                 .arg(loaded[grey].left(40), table[grey].left(40))));
    }

    // The same lines however the data is cut into read pieces.
    if (file.size() > 64 * 1024)
        return;
    QBuffer whole(&file);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QStringList lines = ReadLines(whole);
    // With step 1 each CR and its LF arrive in separate reads; steps 2 and 3 move the cuts to
    // other places.
    for (const qint64 step : {1, 2, 3}) {
        TrickleDevice trickle(file, step);
        QCOMPARE(ReadLines(trickle), lines);
    }
}

void TestMaskFile::everyByteValueComesBackUnchanged()
{
    const QByteArray all = AllByteValues();
    const QString text = FromMaskBytes(all);
    // One character per byte: this is what makes the index in the following checks equal to the
    // byte value.
    QCOMPARE(text.size(), 256);
    // The five bytes Windows-1252 leaves unassigned stand for the C1 controls.
    for (const int unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(text.at(unassigned).unicode(), char16_t(unassigned));
    // In the row from 0x80 to 0x9F Windows-1252 differs from Latin-1: 0x80 is the euro sign,
    // U+20AC, and not a control.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x8A), QChar(0x0160));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    for (int latin1 = 0xA0; latin1 <= 0xFF; ++latin1)
        QCOMPARE(text.at(latin1).unicode(), char16_t(latin1));
    for (int ascii = 0; ascii < 0x80; ++ascii)
        QCOMPARE(text.at(ascii).unicode(), char16_t(ascii));
    QCOMPARE(ToMaskBytes(text), all);

    // Through the table and the file: every byte but CR and Ctrl-Z can be
    // part of a line.
    QByteArray line = all;
    // The higher index goes first. Removing 0x0D first would shift the rest, and Ctrl-Z would then
    // stand at 0x19. LF stays in the line, since alone it is text.
    line.remove(0x1A, 1).remove(0x0D, 1);
    WriteBytes(path("bytes.tm"), line + "\r\n");
    TemperatureTableModel model;
    Load(path("bytes.tm"), model);
    SaveTemperatureMask(path("wieder.tm"), model);
    // The line was the only one in the file, so it comes back as entry 0 and the saved file holds
    // defaults from entry 1 on.
    QCOMPARE(ReadBytes(path("wieder.tm")), DefaultFileWith(0, line));
}

void TestMaskFile::charactersOutsideTheCodePageAreWrittenAsQuestionMarks_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("code page only") << QStringLiteral("20 °C €") << QByteArray("20 \xB0" "C \x80");
    QTest::newRow("outside the code page") << QStringLiteral("a✓b") << QByteArray("a?b");
    // U+1F600 takes two UTF-16 units but must give one question mark, so the conversion has to go
    // by characters and not by units.
    QTest::newRow("surrogate pair is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << (QStringLiteral("a") + QChar(0xD800) + u'b') << QByteArray("a?b");
    // Ctrl-Z belongs to the code page and is written as it is; on reading, the data ends at such a
    // byte.
    QTest::newRow("Ctrl-Z as typed stays") << QStringLiteral("a\x1A✓") << QByteArray("a\x1A?");
    // Covers the assigned bytes of this row but 0x80, which the euro sign in the first case
    // covers.
    QTest::newRow("row 0x80 to 0x9F") << QStringLiteral("‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ")
                                      << QByteArray("\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92"
                                                    "\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F");
    QTest::newRow("unassigned bytes as C1 controls")
        << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << QByteArray("\x81\x8D\x8F\x90\x9D");
    // The code page puts other characters where Latin-1 has these C1 controls.
    QTest::newRow("other C1 controls") << QStringLiteral("\u0080\u0085\u009F") << QByteArray("???");
    QTest::newRow("Latin-1 upper half") << QStringLiteral("\u00A0ÄÖÜßäöüÿ") << QByteArray("\xA0\xC4\xD6\xDC\xDF\xE4\xF6\xFC\xFF");
    QTest::newRow("just past Latin-1") << QStringLiteral("\u0100") << QByteArray("?");
}

void TestMaskFile::charactersOutsideTheCodePageAreWrittenAsQuestionMarks()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ToMaskBytes(entry), bytes);
}

void TestMaskFile::forceMaskExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/daten/maske" << "/daten/maske.tm";
    QTest::newRow(".tm") << "/daten/maske.tm" << "/daten/maske.tm";
    QTest::newRow(".TM") << "/daten/maske.TM" << "/daten/maske.tm";
    QTest::newRow(".txt") << "/daten/maske.txt" << "/daten/maske.tm";
    QTest::newRow(".t") << "/daten/maske.t" << "/daten/maske.tm";
    // At most three characters after the last dot go with it: ".jpe" is taken out, the g joins the
    // name and ".tm" follows.
    QTest::newRow(".jpeg keeps its last letter") << "/daten/maske.jpeg" << "/daten/maskeg.tm";
    // A dot with nothing after it is no extension and stays, hence the two dots.
    QTest::newRow("trailing dot") << "/daten/maske." << "/daten/maske..tm";
    QTest::newRow("two dots") << "/daten/a.b.c" << "/daten/a.b.tm";
    // Only a dot behind the last slash counts; otherwise the cut would reach into the folder's
    // name.
    QTest::newRow("dot in a folder name") << "/x.y/ab" << "/x.y/ab.tm";
    // A name that is nothing but an extension still has it replaced, which leaves ".tm" alone.
    QTest::newRow("dot right after the last slash") << "/x.y/.t" << "/x.y/.tm";
    QTest::newRow("relative name") << "maske" << "maske.tm";
}

void TestMaskFile::forceMaskExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(ForceMaskExtension(chosen), written);
}

// The viewer's texts, and the tool's: the same four texts of their own,
// the common other numbers in words for the tool alone.
void TestMaskFile::errorNumbersReadAsTheirTexts_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("tool");
    // For numbers that read alike in both wordings.
    const auto same = [](const char *row, int error, const char *text) {
        QTest::newRow(row) << error << QString::fromUtf8(text) << QString::fromUtf8(text);
    };
    // For numbers the viewer shows as a plain number and the tool in words.
    const auto worded = [](const char *row, int error, const char *text) {
        QTest::newRow(row) << error << QStringLiteral("I/O-Fehler %1").arg(error) << QString::fromUtf8(text);
    };
    same("ENOENT", ENOENT, "Datei nicht gefunden");
    same("ENOTDIR", ENOTDIR, "Ungültiger Dateiname");
    same("ENAMETOOLONG", ENAMETOOLONG, "Ungültiger Dateiname");
    same("EINVAL", EINVAL, "Ungültiger Dateiname");
    same("EMFILE", EMFILE, "Zu viele Dateien geöffnet");
    same("ENFILE", ENFILE, "Zu viele Dateien geöffnet");
    same("EACCES", EACCES, "Dateizugriff verweigert");
    same("EPERM", EPERM, "Dateizugriff verweigert");
    same("EROFS", EROFS, "Dateizugriff verweigert");
    worded("ENOSPC", ENOSPC, "Kein Platz mehr auf dem Datenträger");
    worded("EDQUOT", EDQUOT, "Speicherkontingent erschöpft");
    worded("EFBIG", EFBIG, "Datei zu groß (Grenze der Dateigröße erreicht)");
    worded("EISDIR", EISDIR, "Ist ein Ordner, keine Datei");
    worded("EEXIST", EEXIST, "Datei existiert bereits");
    worded("EIO", EIO, "Ein-/Ausgabefehler des Datenträgers");
    worded("ENOMEM", ENOMEM, "Zu wenig Arbeitsspeicher");
    worded("EXDEV", EXDEV, "Ziel liegt auf einem anderen Dateisystem");
    worded("ELOOP", ELOOP, "Zu viele symbolische Verknüpfungen im Pfad");
    worded("ETXTBSY", ETXTBSY, "Datei wird gerade benutzt");
    worded("EBUSY", EBUSY, "Datei wird gerade benutzt");
    // The temporary bytes of qPrintable last until the end of this statement, which is long enough
    // because the lambda turns them into a QString.
    same("an uncommon number", EPROTO, qPrintable(QStringLiteral("I/O-Fehler %1").arg(EPROTO)));
}

void TestMaskFile::errorNumbersReadAsTheirTexts()
{
    QFETCH(int, error);
    QFETCH(QString, viewer);
    QFETCH(QString, tool);
    // Relies on the numbered wording being in force when the test starts.
    QCOMPARE(IoFailureText(error), viewer);
    SetIoFailureWording(IoFailureWording::Worded);
    const QString worded = IoFailureText(error);
    // The wording is shared by the whole process. It is set back before the comparison because a
    // failing QCOMPARE leaves the function at once, and later tests expect numbered texts such as
    // "I/O-Fehler 21".
    SetIoFailureWording(IoFailureWording::Numbered);
    QCOMPARE(worded, tool);
}

void TestMaskFile::saveWritesEveryEntryWithItsLineEnd()
{
    const TemperatureTableModel defaults;
    SaveTemperatureMask(path("start.tm"), defaults);

    const QByteArray file = ReadBytes(path("start.tm"));
    // An entry takes 15 characters besides its number, and 2 for CR LF: 256 * 17 = 4352. The
    // numbers 0 to 255 have 10 + 180 + 468 = 658 digits, together 5010.
    QCOMPARE(file.size(), 5010);
    // The index -1 names no entry, so this is the file of defaults alone.
    QCOMPARE(file, DefaultFileWith(-1, QByteArray()));
    QCOMPARE(file.count("\r\n"), 256);
    QVERIFY(file.startsWith("kein Eintrag (0)\r\n"));
    QVERIFY(file.endsWith("\r\nkein Eintrag (255)\r\n"));
    QCOMPARE(m_folder->files(), QStringList{"start.tm"});

    // Over an existing file, which is replaced as a whole.
    TemperatureTableModel changed;
    changed.setText(7, QStringLiteral("7 °C"));
    SaveTemperatureMask(path("start.tm"), changed);
    QCOMPARE(ReadBytes(path("start.tm")), DefaultFileWith(7, "7 \xB0" "C"));
    QCOMPARE(m_folder->files(), QStringList{"start.tm"});
}

void TestMaskFile::saveThenLoadGivesEveryEntryBack()
{
    QStringList table = DefaultTable();
    table[0] = QStringLiteral("-20 °C");
    // An empty entry has to come back empty and not as the default.
    table[1] = QString();
    // A lone LF is text and survives; a CR LF in an entry would split it into two lines, as
    // readingRules shows.
    table[2] = QStringLiteral("zwei\nZeilen mit LF");
    table[3] = QStringLiteral("Grüße, 1.000,5 ‰");
    table[255] = QStringLiteral("  mit Leerzeichen  ");
    TemperatureTableModel saved;
    for (int grey = 0; grey <= 255; ++grey)
        saved.setText(static_cast<uint8_t>(grey), table[grey]);

    SaveTemperatureMask(path("rund.tm"), saved);
    TemperatureTableModel loaded;
    Load(path("rund.tm"), loaded);

    QCOMPARE(TableOf(loaded), table);
}

void TestMaskFile::saveFailureMessages_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder missing") << "fehlt/maske.tm" << "Datei nicht gefunden";
    QTest::newRow("a file as folder") << "datei.tm/maske.tm" << "Ungültiger Dateiname";
    // 21 is EISDIR on Linux, shown as a number because the numbered wording is in force.
    QTest::newRow("target is a folder") << "ordner.tm" << "I/O-Fehler 21";
}

void TestMaskFile::saveFailureMessages()
{
    QFETCH(QString, target);
    QFETCH(QString, message);
    // Serves as the "folder" of the second row and, in each row, as a bystander whose content must
    // not change.
    WriteBytes(path("datei.tm"), "bleibt\r\n");
    QVERIFY(QDir(m_folder->folder()).mkpath("ordner.tm"));
    const TemperatureTableModel table;

    QCOMPARE(FailureOf([&] { SaveTemperatureMask(path(target), table); }), message);

    QCOMPARE(ReadBytes(path("datei.tm")), QByteArray("bleibt\r\n"));
    QCOMPARE(m_folder->files(), QStringList{"datei.tm"});
}

void TestMaskFile::writeFailureIsReportedByTheWriter()
{
    // On Linux this device opens like a file, but each write to it fails with ENOSPC.
    QFile full(QStringLiteral("/dev/full"));
    QVERIFY(full.open(QIODevice::WriteOnly));
    try {
        // The 5010 bytes fit into QFile's write buffer, so the writer has to flush them before it
        // returns; otherwise the error would appear only when the file is closed, outside this
        // block.
        WriteMaskFile(full, [](uint8_t grey) { return DefaultTemperature(grey); });
        QFAIL("writing to a full device did not fail");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), QStringLiteral("I/O-Fehler %1").arg(ENOSPC));
    }
}

void TestMaskFile::writeFailureKeepsTheOldFile()
{
    const QByteArray old("alte Maske\r\n");
    WriteBytes(path("maske.tm"), old);
    const TemperatureTableModel table;
    QString failure;
    {
        // 1000 bytes are fewer than the 5010 of a default table, so the write breaks off part-way.
        // The block ends the limit before the results are compared.
        const FileSizeLimit limit(1000);
        failure = FailureOf([&] { SaveTemperatureMask(path("maske.tm"), table); });
    }

    QCOMPARE(failure, QStringLiteral("I/O-Fehler %1").arg(EFBIG));
    QCOMPARE(ReadBytes(path("maske.tm")), old);
    QCOMPARE(m_folder->files(), QStringList{"maske.tm"});
}

void TestMaskFile::savingAsAnUnprivilegedUser_data()
{
    // Permissions in the manner of QFile::Permissions: read 4, write 2,
    // execute 1 for owner, user, group and others; 0 for no file.
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("saved");
    // The folder lets anyone create and rename files, so only the file's
    // own mode stands in the way of the replacing rename.
    QTest::newRow("read-only file, open folder") << 0x7777 << 0x4444 << false;
    // No temporary file can be made: the file is written in place.
    QTest::newRow("writable file, closed folder") << 0x5555 << 0x6666 << true;
    // Neither way is open: no temporary file can be made beside the target, and the target itself
    // cannot be written.
    QTest::newRow("read-only file, closed folder") << 0x5555 << 0x4444 << false;
    // There is no file to write in place and the folder takes no new one.
    QTest::newRow("new file, closed folder") << 0x5555 << 0 << false;
}

void TestMaskFile::savingAsAnUnprivilegedUser()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, saved);
    // Root passes any mode; the save then runs in a helper process as an
    // unprivileged user.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath("maske.tm");
    const QByteArray old("alte Maske\r\n");
    QStringList expectedFiles{"helper"};
    if (fileMode != 0) {
        WriteBytes(target, old);
        QVERIFY(QFile::setPermissions(target, QFile::Permissions(fileMode)));
        expectedFiles.append("maske.tm");
    }
    const QString helper = dir.filePath("helper");
    // Each folder mode in the table gives others read and execute, so the other user can start
    // this copy even if the program's own folder is closed to him.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), helper));
    // Comes after the target and the helper are in place, since a folder with mode 0x5555 takes no
    // new files from an ordinary user.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(folderMode)));
    // Declared after dir and so run before its destructor, also when a check leaves the function
    // early: a closed folder could not be emptied by an ordinary user.
    const auto reopenFolder = qScopeGuard([&] { QFile::setPermissions(dir.path(), QFile::Permissions(0x7700)); });

    QProcess process;
    const QStringList helperArguments{QString::fromLatin1(kSaveHelperArgument), target};
    // An ordinary user is already bound by the modes and starts the helper directly; only root has
    // to change identity first, groups included.
    if (geteuid() == 0)
        process.start(QStringLiteral("setpriv"), QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                                             helper} + helperArguments);
    else
        process.start(helper, helperArguments);
    // Also false when the program could not be started, for example where setpriv is not
    // installed.
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             process.readAllStandardError().constData());

    const QString failure = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // The helper prints nothing after a successful save, so empty output stands for success.
    QCOMPARE(failure, saved ? QString() : QStringLiteral("Dateizugriff verweigert"));
    if (fileMode != 0)
        QCOMPARE(ReadBytes(target), saved ? DefaultFileWith(-1, {}) : old);
    // Hidden and system files are listed too, so a temporary file left behind would show. The list
    // is sorted by name, which puts helper before maske.tm as in expectedFiles.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), expectedFiles);
}

void TestMaskFile::loadFailureKeepsLinesReadBefore_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("reason given") << EACCES << "Dateizugriff verweigert";
    // With errno at 0 there is no reason to pass on, and the loader must still report a failure:
    // number 5, EIO on Linux.
    QTest::newRow("no reason") << 0 << "I/O-Fehler 5";
}

void TestMaskFile::loadFailureKeepsLinesReadBefore()
{
    QFETCH(int, error);
    QFETCH(QString, message);
    // A device that gives two lines and then fails to read, leaving its
    // reason in errno as a system call would.
    class FailingAfterTwoLines : public QIODevice
    {
    public:
        explicit FailingAfterTwoLines(int error) : m_error(error) {}

    protected:
        qint64 readData(char *data, qint64 maxSize) override
        {
            // The first read hands out the 14 bytes of the text and the second fails, so the error
            // strikes after two whole lines and the start of a third.
            if (m_given) {
                errno = m_error;
                return -1;
            }
            m_given = true;
            const QByteArray lines("eins\r\nzwei\r\ndr");
            const qint64 count = qMin<qint64>(maxSize, lines.size());
            std::memcpy(data, lines.constData(), size_t(count));
            return count;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        int m_error;
        bool m_given = false;
    } device(error);
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    TemperatureTableModel table;

    try {
        LoadTemperatureMask(device, table);
        QFAIL("a read error was not reported");
    } catch (const Failure &failure) {
        QCOMPARE(failure.message(), message);
    }
    // Whole lines read before the error stay in the table. The unfinished "dr" must not get in, so
    // entry 2 keeps its default.
    QCOMPARE(table.text(0), QStringLiteral("eins"));
    QCOMPARE(table.text(1), QStringLiteral("zwei"));
    QCOMPARE(table.text(2), DefaultTemperature(2));
}

int main(int argc, char **argv)
{
    // Checked before the application object and the test run exist, so the helper does nothing but
    // save; other arguments go on to Qt Test.
    if (argc == 3 && qstrcmp(argv[1], kSaveHelperArgument) == 0)
        return SaveDefaultTableAsHelper(argv[2]);
    QCoreApplication app(argc, argv);
    TestMaskFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maskfile.moc"
